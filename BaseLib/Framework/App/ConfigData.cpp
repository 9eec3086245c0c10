/*
 * Keeps the settings in a vector of pairs and converts them to and from the record file's object
 * graph. Loading runs from GetSingleton through LoadOrCreate to MapFrom, and saving runs through
 * ToGraph, so those two must agree on the member name and on how each value type is represented.
 * Lookups are linear scans, which lets the vector preserve the order of the entries without a
 * second index.
 */
#include "BaseLib/Framework/App/ConfigData.h"

#include <algorithm>
#include <memory>

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/NrbfError.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;
namespace StringEx = Common::StringEx;

namespace {

std::unique_ptr<ConfigData>& Slot() {
    static std::unique_ptr<ConfigData> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};

const DictionaryShape& Shape() {
    static const DictionaryShape s_Shape = DictionaryShape::StringToObject();
    return s_Shape;
}

// The order of the tests picks the variant alternative: a stored int32 5 becomes an int32_t, while
// a double 0.5 matches neither get_if and stays a Primitive, type included.
ConfigValue ToConfigValue(const ValueView& v) {
    if (v.IsString()) return v.AsString();
    const Primitive& p = v.AsPrimitive();  // anything but a primitive or a string is not a setting
    if (const bool* b = std::get_if<bool>(&p.Value)) return *b;
    if (const int32_t* n = std::get_if<int32_t>(&p.Value)) return *n;
    return p;
}

}  // namespace

ConfigData& ConfigData::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(LoadOrCreate());
    return *slot;
}

ConfigData* ConfigData::LoadOrCreate() {
    // The constructor is private, so std::make_unique could not call it.
    auto loaded = std::unique_ptr<ConfigData>(new ConfigData(sr_DataFileName));
    std::shared_ptr<RecordFileGuard> guard;
    const bool mapped = LoadRoot(sr_DataFileName, "ConfigData", guard,
                                 [&](const ClassView& root, LoadNotes& notes) { loaded->MapFrom(root, notes); });
    // If mapping threw half-way, the object may already hold some entries; it is then destroyed
    // and an empty one takes its place.
    ConfigData* record = mapped ? loaded.release() : new ConfigData(sr_DataFileName);
    // The fresh record needs the guard as much as the loaded one: its first save is the one that
    // would replace a file that did not load.
    record->SetFileGuard(std::move(guard));
    return record;
}

void ConfigData::MapFrom(const ClassView& root, LoadNotes& notes) {
    const ValueView configs = root.Get("m_Configs");
    // A file without the map would make every later Set a no-op for good: read it as empty.
    if (configs.IsNull()) return notes.NotClean("its settings map (null)");
    bool hidden = false;
    for (const DictionaryEntry& e : ReadDictionary(configs, &hidden)) {
        // A null value reads as absent, which is what Get answers for it anyway.
        if (e.Value.IsNull()) {
            notes.NotClean("the null value of " + e.Key.AsString());
            continue;
        }
        m_Configs.emplace_back(e.Key.AsString(), ToConfigValue(e.Value));
    }
    if (hidden) notes.NotClean("the settings its map's size hides");
}

void ConfigData::CountAsAbsent(std::string_view iD) const {
    // An absent key has no stored value to lose, so it asks for no copy.
    if (Contains(iD)) KeepLoadedFile("the stored value of " + std::string(iD) + " is unusable and counts as absent");
}

bool ConfigData::Contains(std::string_view id) const { return Get(id).has_value(); }

std::optional<ConfigValue> ConfigData::Get(std::string_view iD) const {
    if (!StringEx::IsValid(iD)) return std::nullopt;
    const auto it = std::find_if(m_Configs.begin(), m_Configs.end(), [&](const auto& e) { return e.first == iD; });
    if (it == m_Configs.end()) return std::nullopt;
    // The caller gets a copy, which later calls to Set or Remove cannot invalidate.
    return it->second;
}

void ConfigData::Set(std::string_view iD, std::optional<ConfigValue> config) {
    // An empty optional is not a removal: the stored value stays and no save starts.
    if (!StringEx::IsValid(iD) || !config) return;
    const auto it = std::find_if(m_Configs.begin(), m_Configs.end(), [&](const auto& e) { return e.first == iD; });
    if (it != m_Configs.end()) {
        // A value of another type is one its readers counted as absent: the one the file held is
        // kept before this save replaces it.
        if (it->second.index() != config->index())
            KeepLoadedFile("the stored value of " + std::string(iD) + " is replaced by one of another type");
        // Overwritten only after the type check has seen the old value, for example a bool (index
        // 0) giving way to an int32_t (index 1).
        it->second = std::move(*config);
    } else {
        m_Configs.emplace_back(std::string(iD), std::move(*config));
    }
    // Comes last because the save takes its snapshot of the entries during this call.
    Save();
}

void ConfigData::Remove(std::string_view id) {
    if (!StringEx::IsValid(id)) return;
    std::erase_if(m_Configs, [&](const auto& e) { return e.first == id; });
}

ObjectGraph ConfigData::ToGraph() const {
    // Built once and shared by later graphs. The one name listed here pairs with the one member
    // passed to AddRoot below.
    static const auto s_Info = RootInfo("ConfigData", {"m_Configs"}, {MemberType::System(Shape().DictionaryName())});
    ObjectGraph g;
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(m_Configs.size());
    for (const auto& [key, config] : m_Configs) {
        // Strings become nodes of the graph, hence the captured g. A Primitive is passed on whole,
        // so a long read from a file is written back as a long.
        Value v = std::visit(
            [&g](const auto& c) -> Value {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, std::string>) return g.AddString(c);
                else if constexpr (std::is_same_v<T, Primitive>) return Value(c);
                else return Value::Of(c);
            },
            config);
        pairs.emplace_back(g.AddString(key), std::move(v));
    }
    // The dictionary node has to exist before the root can refer to it.
    const NodeRef dict = AddDictionary(g, Shape(), pairs);
    AddRoot(g, s_Info, {dict});
    return g;
}

}  // namespace Vunel::BaseLib::Framework
