/*
 * Keeps the reward record as one lazily created object and converts it to and from the serialized
 * graph. The first GetSingleton loads the file through LoadOrCreate and MapFrom; Reward changes
 * the list in memory and saves, while ToGraph builds the graph with the same root and member names
 * that loading reads. The registered reset drops the object, so the next GetSingleton loads again
 * and references taken earlier dangle.
 */
#include "BaseLib/Framework/App/GameRewardData.h"

#include <algorithm>
#include <memory>

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Serialization/DotNetCollections.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;
namespace StringEx = Common::StringEx;

namespace {

std::unique_ptr<GameRewardData>& Slot() {
    static std::unique_ptr<GameRewardData> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};

// Built on first use and shared by the type info and the dictionary in ToGraph, so both describe
// the same map type.
const DictionaryShape& Shape() {
    static const DictionaryShape s_Shape = DictionaryShape::StringToDateTime();
    return s_Shape;
}

}  // namespace

GameRewardData& GameRewardData::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(LoadOrCreate());
    return *slot;
}

GameRewardData* GameRewardData::LoadOrCreate() {
    auto loaded = std::unique_ptr<GameRewardData>(new GameRewardData(sr_DataFileName));
    std::shared_ptr<RecordFileGuard> guard;
    const bool mapped = LoadRoot(sr_DataFileName, "GameRewardData", guard,
                                 [&](const ClassView& root, LoadNotes& notes) { loaded->MapFrom(root, notes); });
    // When loading reports failure, the object MapFrom may have partly filled is discarded and an
    // empty one takes its place. Either way the record receives the guard that LoadRoot was given.
    GameRewardData* record = mapped ? loaded.release() : new GameRewardData(sr_DataFileName);
    record->SetFileGuard(std::move(guard));
    return record;
}

void GameRewardData::MapFrom(const ClassView& root, LoadNotes& notes) {
    const ValueView rewarded = root.Get("m_Rewarded");
    // Read as empty, so that rewards can be stored again.
    if (rewarded.IsNull()) return notes.NotClean("its reward map (null)");
    bool hidden = false;
    // Entries are appended in file order without a check for repeated ids; the lookups below use
    // the first match.
    for (const DictionaryEntry& e : ReadDictionary(rewarded, &hidden))
        m_Rewarded.emplace_back(e.Key.AsString(), e.Value.AsDateTime());
    if (hidden) notes.NotClean("the rewards its map's size hides");
}

void GameRewardData::Reward(std::string_view iD) {
    if (iD.empty()) return;
    const DateTime now = Now();
    const auto it = std::find_if(m_Rewarded.begin(), m_Rewarded.end(), [&](const auto& e) { return e.first == iD; });
    if (it != m_Rewarded.end()) it->second = now;
    else m_Rewarded.emplace_back(std::string(iD), now);
    Save();
}

bool GameRewardData::IsRewardedToday(std::string_view iD) const {
    if (!StringEx::IsValid(iD)) return false;
    const auto it = std::find_if(m_Rewarded.begin(), m_Rewarded.end(), [&](const auto& e) { return e.first == iD; });
    // Compares calendar dates, not elapsed time: a grant at 23:59 no longer counts at 00:01, two
    // minutes later, while one at 00:01 still counts at 23:59 that day. An unknown id gives false.
    return it != m_Rewarded.end() && it->second.Date() == Now().Date();
}

ObjectGraph GameRewardData::ToGraph() const {
    // The member name must match the one MapFrom asks for, or saved rewards would not be found on
    // loading.
    static const auto s_Info = RootInfo("GameRewardData", {"m_Rewarded"}, {MemberType::System(Shape().DictionaryName())});
    ObjectGraph g;
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(m_Rewarded.size());
    for (const auto& [id, when] : m_Rewarded) pairs.emplace_back(g.AddString(id), Value::Of(when));
    AddRoot(g, s_Info, {AddDictionary(g, Shape(), pairs)});
    return g;
}

}  // namespace Vunel::BaseLib::Framework
