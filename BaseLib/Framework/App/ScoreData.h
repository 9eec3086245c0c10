#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/DataBase.h"
#include "BaseLib/Framework/App/Score.h"

namespace Vunel::BaseLib::Framework {

// The score record "Score.dat": boxed enum key -> Score, in insertion order. A loaded record is
// reset at once, so values start from 0 in every run and only the bests survive. Nothing here
// saves; ScoreInfo::Save does. Frame-loop thread only.
class ScoreData final : public DataBase {
public:
    static constexpr const char* sr_DataFileName = "Score.dat";

    static ScoreData& GetSingleton();

    // The entry for key, or null (also for a null key).
    Score* Find(const std::optional<EnumKey>& key);
    const Score* Find(const std::optional<EnumKey>& key) const;
    int32_t GetScore(const std::optional<EnumKey>& key) const;  // 0 when absent
    int32_t GetBest(const std::optional<EnumKey>& key) const;   // 0 when absent
    bool IsNewBest(const std::optional<EnumKey>& key) const;    // false when absent

    // A new entry takes score as its value; an existing one takes score, or its value + score
    // when isAccumulation. Nothing for a null key.
    void Update(const std::optional<EnumKey>& key, int32_t score, bool isAccumulation);
    // Every entry's value back to 0, in order; bests kept.
    void Reset() override;

    const std::vector<std::pair<EnumKey, std::unique_ptr<Score>>>& GetScores() const { return m_Scores; }

    Engine::Serialization::ObjectGraph ToGraph() const override;

private:
    explicit ScoreData(std::string fileName) : DataBase(std::move(fileName)) {}
    static ScoreData* LoadOrCreate();
    void MapFrom(const Engine::Serialization::ClassView& root, LoadNotes& notes);

    // Scores; an entry's score is null only when a file stored it so.
    std::vector<std::pair<EnumKey, std::unique_ptr<Score>>> m_Scores;
};

}  // namespace Vunel::BaseLib::Framework
