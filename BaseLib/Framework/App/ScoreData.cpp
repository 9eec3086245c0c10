/*
 * Keeps the scores in memory and converts them to and from the graph stored in the record file.
 * The first GetSingleton loads the file through LoadRoot and MapFrom and then resets the values;
 * later calls return the same object until the framework reset empties the slot. Lookups scan the
 * list and answer a null key, an absent key and a null score alike, while Update adds or fills
 * entries. ToGraph writes the member names that MapFrom reads, so the two must change together.
 */
#include "BaseLib/Framework/App/ScoreData.h"

#include <algorithm>

#include "Engine/Core/StateReset.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/NrbfError.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;

namespace {

std::unique_ptr<ScoreData>& Slot() {
    static std::unique_ptr<ScoreData> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};

const std::string& Library() {
    static const std::string s_Library(DotNetNames::AppAssembly);
    return s_Library;
}

std::string AppClass(const char* name) { return std::string(DataBase::c_Namespace) + name; }

const DictionaryShape& Shape() {
    static const DictionaryShape s_Shape =
        DictionaryShape::EnumToClass(AppClass("ScoreKey"), AppClass("Score"), Library(), DotNetNames::AppAssemblyFull);
    return s_Shape;
}

// The names, their types and the values ToGraph passes to AddClass are matched by position: key,
// value, new-best mark, best. These are the names in the file, which differ from the C++ fields
// for the last two.
const std::shared_ptr<const ClassInfo>& ScoreInfo() {
    static const auto s_Info = std::make_shared<const ClassInfo>(ClassInfo{
        AppClass("Score"), Library(), {"m_Key", "m_Value", "IsNewBest", "Best"},
        {MemberType::AppClass(AppClass("ScoreKey"), Library()), MemberType::Of(PrimitiveType::Int32),
         MemberType::Of(PrimitiveType::Boolean), MemberType::Of(PrimitiveType::Int32)}});
    return s_Info;
}

}  // namespace

ScoreData& ScoreData::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(LoadOrCreate());
    return *slot;
}

// MapFrom may have filled part of the record before a failure, so an unmapped one is dropped and
// an empty record takes its place. The guard goes to whichever record is returned, so later saves
// still heed what the load found.
ScoreData* ScoreData::LoadOrCreate() {
    auto loaded = std::unique_ptr<ScoreData>(new ScoreData(sr_DataFileName));
    std::shared_ptr<RecordFileGuard> guard;
    const bool mapped = LoadRoot(sr_DataFileName, "ScoreData", guard,
                                 [&](const ClassView& root, LoadNotes& notes) { loaded->MapFrom(root, notes); });
    // A stored value of 40 with a best of 90 becomes value 0, best 90 and no new-best mark.
    if (mapped) loaded->Reset();
    ScoreData* record = mapped ? loaded.release() : new ScoreData(sr_DataFileName);
    record->SetFileGuard(std::move(guard));
    return record;
}

void ScoreData::MapFrom(const ClassView& root, LoadNotes& notes) {
    const ValueView scores = root.Get("Scores");
    // Read as empty, so that scores can be kept again.
    if (scores.IsNull()) return notes.NotClean("its score map (null)");
    const std::string scoreClass = AppClass("Score");
    bool hidden = false;
    const std::vector<DictionaryEntry> entries = ReadDictionary(scores, &hidden);
    if (hidden) notes.NotClean("the scores its map's size hides");
    for (const DictionaryEntry& e : entries) {
        EnumKey key = ReadBoxedEnum(e.Key);
        std::unique_ptr<Score> score;
        if (!e.Value.IsNull()) {
            const ClassView s = e.Value.AsClass();
            if (s.Name() != scoreClass) e.Value.Fail("expected a " + scoreClass);
            score = std::make_unique<Score>(ReadBoxedEnum(s.Get("m_Key")));
            // The fields are set directly because SetValue would work out the mark and the best
            // anew instead of restoring them.
            score->m_Value = s.Get("m_Value").AsInt32();
            score->m_IsNewBest = s.Get("IsNewBest").AsBool();
            score->m_Best = s.Get("Best").AsInt32();
        }
        m_Scores.emplace_back(std::move(key), std::move(score));
    }
}

// Null also when the key is present but its stored score is null. Update must tell that case from
// an absent key, or it would add the key twice, so it searches the list itself.
const Score* ScoreData::Find(const std::optional<EnumKey>& key) const {
    if (!key) return nullptr;
    const auto it = std::find_if(m_Scores.begin(), m_Scores.end(), [&](const auto& e) { return e.first == *key; });
    return it == m_Scores.end() ? nullptr : it->second.get();
}

Score* ScoreData::Find(const std::optional<EnumKey>& key) {
    return const_cast<Score*>(static_cast<const ScoreData*>(this)->Find(key));
}

int32_t ScoreData::GetScore(const std::optional<EnumKey>& key) const {
    const Score* s = Find(key);
    return s ? s->GetValue() : 0;
}

int32_t ScoreData::GetBest(const std::optional<EnumKey>& key) const {
    const Score* s = Find(key);
    return s ? s->GetBest() : 0;
}

bool ScoreData::IsNewBest(const std::optional<EnumKey>& key) const {
    const Score* s = Find(key);
    return s && s->IsNewBest();
}

void ScoreData::Update(const std::optional<EnumKey>& key, int32_t score, bool isAccumulation) {
    if (!key) return;
    const auto it = std::find_if(m_Scores.begin(), m_Scores.end(), [&](const auto& e) { return e.first == *key; });
    if (it == m_Scores.end()) {
        // A new entry starts with a best of 0, so a first score of 30 is a new best, while -5
        // becomes the value and leaves the best at 0.
        auto entry = std::make_unique<Score>(*key);
        entry->SetValue(score);
        m_Scores.emplace_back(*key, std::move(entry));
        return;
    }
    // A key a file stored with a null score gets its entry now.
    if (!it->second) it->second = std::make_unique<Score>(*key);
    Score& s = *it->second;
    // Wraps like the 32-bit sum it stands for instead of overflowing.
    s.SetValue(isAccumulation ? static_cast<int32_t>(static_cast<uint32_t>(s.GetValue()) + static_cast<uint32_t>(score))
                              : score);
}

void ScoreData::Reset() {
    for (auto& [key, score] : m_Scores)
        if (score) score->Reset();
}

ObjectGraph ScoreData::ToGraph() const {
    static const auto s_Info = RootInfo("ScoreData", {"Scores"}, {MemberType::System(Shape().DictionaryName())});
    ObjectGraph g;
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(m_Scores.size());
    for (const auto& [key, score] : m_Scores) {
        // Keys are written as 32-bit values, which holds every ScoreKey since its underlying type
        // is int32_t.
        const NodeRef keyNode = AddBoxedEnum(g, key.TypeName, Library(), static_cast<int32_t>(key.Value));
        Value scoreValue;
        if (score) {
            // The score normally shares the node of its dictionary key. It gets a node of its own
            // only when a file stored the two keys differently, so that the difference survives a
            // save.
            const NodeRef scoreKey = score->GetKey() == key
                                         ? keyNode
                                         : AddBoxedEnum(g, score->GetKey().TypeName, Library(),
                                                        static_cast<int32_t>(score->GetKey().Value));
            scoreValue = g.AddClass(ScoreInfo(), {scoreKey, Value::Of(score->GetValue()), Value::Of(score->IsNewBest()),
                                                  Value::Of(score->GetBest())});
        }
        pairs.emplace_back(keyNode, scoreValue);
    }
    AddRoot(g, s_Info, {AddDictionary(g, Shape(), pairs)});
    return g;
}

}  // namespace Vunel::BaseLib::Framework
