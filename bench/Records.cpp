// The settings store on the frame loop: the snapshot a save takes of an 8-key Config.dat, the
// whole Save call (snapshot and hand-over to the writer), and decoding the file back into the
// store. Budget: snapshot at most 20 us, decoding at most 20 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/NrbfWriter.h"

using namespace Vunel::BaseLib::Framework;
namespace fs = std::filesystem;

namespace {

// A data directory of its own; "   " gives a store that never writes.
// A fresh start on that data directory.
void UseDataDir(const std::string& dir) {
    Engine::ResetProcessState();
    DirectoryHub::SetPlatformPaths(dir, {});
}

std::string TempDataDir() {
    std::string pattern = (fs::temp_directory_path() / "records-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Eight settings, as the game keeps them. Returns the store.
ConfigData& FillSettings() {
    ConfigData& c = ConfigData::GetSingleton();
    c.Set("Level", int32_t{12});
    c.Set("Vunel.BaseLib.Framework.Config.IsMute", false);
    c.Set("IsGDPRGDPRApplicable", true);
    c.Set("GDPRConsent", true);
    c.Set("GDPRIsBelowConsentAge", false);
    c.Set("UnpackByUpgradeCount", int32_t{4});
    c.Set("UnpackByRewardCount", int32_t{2});
    c.Set("cn.Vunel.PromotingApp.ClickBundleId", "com.example.puzzle");
    return c;
}

void BM_ConfigSnapshot(benchmark::State& state) {
    UseDataDir("   ");
    const ConfigData& config = FillSettings();
    for (auto _ : state) benchmark::DoNotOptimize(config.ToGraph());
}
BENCHMARK(BM_ConfigSnapshot)->Unit(benchmark::kMicrosecond);

// What a Set costs the frame loop besides the store update: the snapshot and the hand-over. The
// writes run meanwhile on a worker, coalesced.
void BM_ConfigSaveCall(benchmark::State& state) {
    const std::string dir = TempDataDir();
    UseDataDir(dir);
    const ConfigData& config = FillSettings();
    for (auto _ : state) config.Save();
    SerializeHelper::WaitForPendingSaves();
    UseDataDir("   ");
    fs::remove_all(dir);
}
BENCHMARK(BM_ConfigSaveCall)->Unit(benchmark::kMicrosecond);

// Bytes to a filled store: parse, check the shape, map the entries.
void BM_ConfigDecode(benchmark::State& state) {
    UseDataDir("   ");
    const std::vector<uint8_t> bytes = Engine::Serialization::NrbfWriter::Write(FillSettings().ToGraph());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        const auto graph = SerializeHelper::DeserializeData(std::span<const uint8_t>(bytes));
        const auto root = Engine::Serialization::ValueView::Root(*graph).AsClass();
        std::vector<std::pair<std::string, ConfigValue>> entries;
        for (const auto& e : Engine::Serialization::ReadDictionary(root.Get("m_Configs"))) {
            if (e.Value.IsString()) entries.emplace_back(e.Key.AsString(), e.Value.AsString());
            else if (e.Value.AsPrimitive().Type() == Engine::Serialization::PrimitiveType::Boolean)
                entries.emplace_back(e.Key.AsString(), e.Value.AsBool());
            else entries.emplace_back(e.Key.AsString(), e.Value.AsInt32());
        }
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ConfigDecode)->Unit(benchmark::kMicrosecond);

// The store's first use at start-up: open and read the file under the lock, decode, map.
void BM_ConfigLoadFromFile(benchmark::State& state) {
    const std::string dir = TempDataDir();
    UseDataDir(dir);
    FillSettings();
    SerializeHelper::WaitForPendingSaves();
    for (auto _ : state) {
        UseDataDir(dir);
        benchmark::DoNotOptimize(ConfigData::GetSingleton().GetEntries().size());
    }
    UseDataDir("   ");
    fs::remove_all(dir);
}
BENCHMARK(BM_ConfigLoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
