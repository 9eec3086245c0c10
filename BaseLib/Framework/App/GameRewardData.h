#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/DataBase.h"

namespace Vunel::BaseLib::Framework {

// The daily-reward record "GameReward.dat": reward id -> local time of its last grant.
// Frame-loop thread only.
class GameRewardData final : public DataBase {
public:
    static constexpr const char* sr_DataFileName = "GameReward.dat";

    static GameRewardData& GetSingleton();

    // Stores the current local time under iD (add or replace), then saves. An empty id changes
    // nothing.
    void Reward(std::string_view iD);
    // True when iD was granted on today's local calendar date.
    bool IsRewardedToday(std::string_view iD) const;

    const std::vector<std::pair<std::string, Engine::Serialization::DateTime>>& GetRewarded() const {
        return m_Rewarded;
    }

    Engine::Serialization::ObjectGraph ToGraph() const override;

private:
    explicit GameRewardData(std::string fileName) : DataBase(std::move(fileName)) {}
    static GameRewardData* LoadOrCreate();
    void MapFrom(const Engine::Serialization::ClassView& root, LoadNotes& notes);

    std::vector<std::pair<std::string, Engine::Serialization::DateTime>> m_Rewarded;
};

}  // namespace Vunel::BaseLib::Framework
