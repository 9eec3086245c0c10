#pragma once

// A fixture for record tests: a fresh data directory per test, fresh record singletons, a manual
// local clock and the error log captured line by line.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameRewardData.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/App/TimeData.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/NrbfTestSupport.h"

namespace RecordTest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A reference file as our writer puts it: the library record carries the simple name.
inline Bytes WithSimpleLibrary(Bytes bytes) {
    const std::string full(Engine::Serialization::DotNetNames::AppAssemblyFull);
    const std::string simple(Engine::Serialization::DotNetNames::AppAssembly);
    const std::string from = std::string(1, static_cast<char>(full.size())) + full;
    const std::string to = std::string(1, static_cast<char>(simple.size())) + simple;
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at != bytes.end()) {
        const auto pos = at - bytes.begin();
        bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
        bytes.insert(bytes.begin() + pos, to.begin(), to.end());
    }
    return bytes;
}

struct LogCapture {
    std::mutex Lock;
    std::vector<std::string> Lines;
    void Install() {
        Vunel::BaseLib::Common::LogWriter::SetSink([this](const std::string& line) {
            std::lock_guard guard(Lock);
            Lines.push_back(line);
        });
    }
    std::vector<std::string> Take() {
        std::lock_guard guard(Lock);
        return std::exchange(Lines, {});
    }
};

class RecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        SetLocalTime(2024, 3, 10, 9, 0, 0);
        Configure();
    }

    static int NoSync(int) { return 0; }

    void TearDown() override {
        Engine::ResetProcessState();  // pending saves are written before the directory goes
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }

    // What each run of these tests starts with: the data directories under m_Root, this clock,
    // the common log captured.
    void Configure() {
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(),
                                                                   (m_Root / "assets").string());
        Engine::WallClock::SetCurrent(&Clock);
        Log.Install();
        // Durability is not what these tests are about; fsync on every save only slows them.
        Engine::SafeFile::SetSyncHookForTests(NoSync);
    }

    // Local time with a fixed offset of +1 h, so local and UTC calendars differ near midnight.
    void SetLocalTime(int y, int mo, int d, int h, int mi, int s) {
        using namespace std::chrono;
        Clock.SetUtcOffsetSeconds(3600);
        const auto local = sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
        Clock.SetUtcNow(local - hours{1});
    }

    // The next start of the app: everything as at the start (pending saves written first), the
    // files and the clock's time kept, so the records are read from disk again.
    void Restart() {
        Engine::ResetProcessState();
        Configure();
    }

    fs::path LocalDir() const { return m_Root / "persistent" / "Data" / "Local"; }
    fs::path RecordPath(const std::string& name) const { return LocalDir() / name; }
    void PutRecord(const std::string& name, const Bytes& bytes) {
        fs::create_directories(LocalDir());
        WriteFile(RecordPath(name), bytes);
    }

    Engine::ManualWallClock Clock;
    LogCapture Log;
    fs::path m_Root;
};

}  // namespace RecordTest
