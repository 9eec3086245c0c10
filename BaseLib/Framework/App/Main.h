#pragma once

#include <functional>

#include "BaseLib/Framework/App/GameStateController.h"

namespace Vunel::BaseLib::Framework {

// Base of the game's main controller: keeps the records in step with the app's life.
//  - pause:  TimeData::PauseApp, ScoreInfo::Save, Log::Flush, in that order;
//  - resume: TimeData::ContinueApp only;
//  - quit:   ScoreInfo::Save, then every ad destroyed (the ad hub's DestroyAllAds);
//  - Restart resets the score; Over and Accomplished save it.
// Subscribes to the game state when it wakes, unsubscribes when destroyed.
class Main : public GameStateController {
public:
    void HandleRestartState() override;
    void HandleOverState() override;
    void HandleAccomplishedState() override;

    // The ad hub (built above this layer) connects its AdHub::DestroyAllAds here; the quit hook
    // calls it after the score is saved. An empty function disconnects.
    static void SetDestroyAllAds(std::function<void()> destroyAllAds);

protected:
    Main() = default;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static inline std::function<void()> s_DestroyAllAds;
};

}  // namespace Vunel::BaseLib::Framework
