/*
 * Forwards app and game-state events to the score and time records, the log and the ad shutdown
 * callback, which is shared by all Main instances through a static.
 */
#include "BaseLib/Framework/App/Main.h"

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "BaseLib/Framework/App/TimeData.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

// A derived controller that overrides Awake must call this one or Subscribe itself, or the state
// handlers below are not connected.
void Main::Awake() { Subscribe(); }

void Main::OnDestroy() { Unsubscribe(); }

void Main::OnApplicationPause(bool paused) {
    if (paused) {
        TimeData::GetSingleton().PauseApp();
        ScoreInfo::GetSingleton().Save();
        // Last: the app may not come back, and the two saves may have reported errors.
        Log::Flush();
    } else {
        TimeData::GetSingleton().ContinueApp();
    }
}

void Main::OnApplicationQuit() {
    ScoreInfo::GetSingleton().Save();
    // Calling an empty std::function throws, so the callback is tested first.
    if (s_DestroyAllAds) s_DestroyAllAds();
}

void Main::HandleRestartState() { ScoreInfo::GetSingleton().Reset(); }

void Main::HandleOverState() { ScoreInfo::GetSingleton().Save(); }

void Main::HandleAccomplishedState() { ScoreInfo::GetSingleton().Save(); }

void Main::SetDestroyAllAds(std::function<void()> destroyAllAds) { s_DestroyAllAds = std::move(destroyAllAds); }

namespace {
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Main::SetDestroyAllAds({}); }};
}  // namespace

}  // namespace Vunel::BaseLib::Framework
