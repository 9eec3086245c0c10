// libFuzzer target for loading the record files. The input is put in place as each record's file
// and the record's singleton is loaded the way the app loads it (read under the file lock,
// decode, shape check, mapping). Whatever was accepted must be a fixed point: saving the loaded
// record and loading that file again gives the same bytes. Nothing may crash or leak.
//   build/fuzz/fuzz/fuzz_RecordReaderFuzz -max_total_time=60 build/fuzz/corpus/records tests/data/nrbf
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameRewardData.h"
#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/App/TimeData.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Serialization/NrbfWriter.h"

using namespace Vunel::BaseLib::Framework;
namespace fs = std::filesystem;

namespace {

struct Record {
    const char* FileName;
    std::function<const DataBase&()> Load;
};

const std::vector<Record>& Records() {
    static const std::vector<Record> s_Records = {
        {ConfigData::sr_DataFileName, [] { return std::cref(ConfigData::GetSingleton()); }},
        {ScoreData::sr_DataFileName, [] { return std::cref(ScoreData::GetSingleton()); }},
        {TimeData::sr_DataFileName, [] { return std::cref(TimeData::GetSingleton()); }},
        {GameRewardData::sr_DataFileName, [] { return std::cref(GameRewardData::GetSingleton()); }},
    };
    return s_Records;
}

// The fuzzer's data directory; a memory-backed one keeps the flushes of the time record's saves
// cheap.
const std::string& DataDir() {
    static const std::string s_Dir = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return (base / ("record-fuzz-" + std::to_string(::getpid()))).string();
    }();
    return s_Dir;
}

// A fresh start of the process on the fuzzer's directory, with a clock that stands still (the
// time record stamps "now") and the common log silenced.
void StartOver() {
    static Engine::ManualWallClock s_Clock;
    Engine::ResetProcessState();
    DirectoryHub::SetPlatformPaths(DataDir(), {});
    Engine::WallClock::SetCurrent(&s_Clock);
    Vunel::BaseLib::Common::LogWriter::SetSink([](const std::string&) {});
}

std::string SetUp() {
    DataDir();
    std::atexit([] {  // registered once the name is made, so it runs while the name lives
        std::error_code ec;
        fs::remove_all(DataDir(), ec);
    });
    StartOver();
    return DirectoryHub::GetAppLocalDir();
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> LoadAndEncode(const Record& r) {
    StartOver();
    const DataBase& record = r.Load();
    SerializeHelper::WaitForPendingSaves();
    if (record.GetDataFileName() != r.FileName) std::abort();
    return Engine::Serialization::NrbfWriter::Write(record.ToGraph());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string s_Dir = SetUp();
    for (const Record& r : Records()) {
        const std::string path = s_Dir + "/" + r.FileName;
        Put(path, data, size);
        const std::vector<uint8_t> first = LoadAndEncode(r);
        Put(path, first.data(), first.size());
        if (LoadAndEncode(r) != first) std::abort();
    }
    return 0;
}
