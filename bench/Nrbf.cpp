// Encoding and decoding an 8-key Config.dat graph (the settings store's record). Budget: decoding
// at most 20 us.
#include <benchmark/benchmark.h>

#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"

using namespace Engine::Serialization;

namespace {

// The record as the settings store snapshots it: building the graph is part of encoding.
ObjectGraph BuildConfig() {
    ObjectGraph g;
    const DictionaryShape shape = DictionaryShape::StringToObject();
    // A braced list is evaluated left to right, so the strings enter the graph in the order
    // written here, each key just before its value.
    const std::vector<std::pair<Value, Value>> entries = {
        {g.AddString("Level"), Value::Of(int32_t{12})},
        {g.AddString("Vunel.BaseLib.Framework.Config.IsMute"), Value::Of(false)},
        {g.AddString("IsGDPRGDPRApplicable"), Value::Of(true)},
        {g.AddString("GDPRConsent"), Value::Of(true)},
        {g.AddString("GDPRIsBelowConsentAge"), Value::Of(false)},
        {g.AddString("UnpackByUpgradeCount"), Value::Of(int32_t{4})},
        {g.AddString("UnpackByRewardCount"), Value::Of(int32_t{2})},
        {g.AddString("cn.Vunel.PromotingApp.ClickBundleId"), g.AddString("com.example.puzzle")},
    };
    // The dictionary goes in before the object that owns it, because the class below needs its
    // reference as the value of m_Configs.
    const NodeRef dict = AddDictionary(g, shape, entries);
    // Member names and member types are parallel lists: m_Configs takes the dictionary's type
    // name, DataBase+DataFileName a plain string. The values passed to AddClass follow the same
    // order, so the three change together.
    auto info = std::make_shared<const ClassInfo>(ClassInfo{
        "Vunel.BaseLib.Framework.ConfigData", std::string(DotNetNames::AppAssembly), {"m_Configs", "DataBase+DataFileName"},
        {MemberType::System(shape.DictionaryName()), MemberType::Of(BinaryType::String)}});
    // Decoding starts from this root to find m_Configs.
    g.SetRoot(g.AddClass(std::move(info), {dict, g.AddString("Config.dat")}));
    return g;
}

void BM_NrbfEncodeConfig(benchmark::State& state) {
    for (auto _ : state) {
        const ObjectGraph g = BuildConfig();
        benchmark::DoNotOptimize(NrbfWriter::Write(g));
    }
}
BENCHMARK(BM_NrbfEncodeConfig)->Unit(benchmark::kMicrosecond);

// Decoding includes reading the entries back through the typed accessors.
void BM_NrbfDecodeConfig(benchmark::State& state) {
    // Encoded once before the loop, so only reading is timed.
    const std::vector<uint8_t> bytes = NrbfWriter::Write(BuildConfig());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        // A new graph each pass, so the timing also covers building and destroying it.
        const ObjectGraph g = NrbfReader::Read(bytes);
        int64_t sum = 0;
        for (const DictionaryEntry& e : ReadDictionary(ValueView::Root(g).AsClass().Get("m_Configs"))) {
            sum += static_cast<int64_t>(e.Key.AsString().size());
            // The integers add 12 + 4 + 2 and the four booleans 1 each, 22 in all on top of the
            // key lengths. The type test comes first so that AsInt32 is not called on a boolean.
            if (e.Value.IsPrimitive()) sum += e.Value.AsPrimitive().Type() == PrimitiveType::Int32 ? e.Value.AsInt32() : 1;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NrbfDecodeConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
