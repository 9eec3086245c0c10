#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "BaseLib/Framework/App/DataBase.h"
#include "Engine/Serialization/ObjectGraph.h"

namespace Vunel::BaseLib::Framework {

// One boxed settings value. The game stores ints, bools and strings; a primitive of another type
// found in a file (a long, a double...) is kept as it is so that it survives a re-save.
using ConfigValue = std::variant<bool, int32_t, std::string, Engine::Serialization::Primitive>;

// The settings store "Config.dat": string key -> boxed value, kept in insertion order (the order
// the file lists them). Keys are owned by the Parts that use them; callers test a value's type
// themselves (std::get_if). Every Set saves the whole record; Remove does not save. Frame-loop
// thread only.
class ConfigData final : public DataBase {
public:
    static constexpr const char* sr_DataFileName = "Config.dat";

    // Loaded from the file at the first call; a fresh, unsaved record when there is no readable
    // ConfigData in it. The same object for the rest of the process.
    static ConfigData& GetSingleton();

    // True for a valid key that is present.
    bool Contains(std::string_view id) const;
    // The stored value of a valid, present key, else nothing.
    std::optional<ConfigValue> Get(std::string_view iD) const;
    // For a valid key and a value: add or replace, then save (also when nothing changed).
    // Observers are not told (ConfigInfo::SetConfig does that).
    void Set(std::string_view iD, std::optional<ConfigValue> config);
    // Removes a valid, present key without saving: the removal reaches the file with the next save.
    void Remove(std::string_view id);
    // What a reader calls when it counts the stored value of iD as absent (of another type, out
    // of range), so that a fresh value written later does not lose it: the file's bytes as
    // loaded are kept as "Config.dat.damaged" before the next save replaces them.
    void CountAsAbsent(std::string_view iD) const;

    const std::vector<std::pair<std::string, ConfigValue>>& GetEntries() const { return m_Configs; }

    Engine::Serialization::ObjectGraph ToGraph() const override;

private:
    explicit ConfigData(std::string fileName) : DataBase(std::move(fileName)) {}
    static ConfigData* LoadOrCreate();
    void MapFrom(const Engine::Serialization::ClassView& root, LoadNotes& notes);

    std::vector<std::pair<std::string, ConfigValue>> m_Configs;
};

}  // namespace Vunel::BaseLib::Framework
