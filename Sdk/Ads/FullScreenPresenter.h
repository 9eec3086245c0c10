#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

class FullScreenAdObject;

// The one full-screen ad on screen, if any: opens it the frame after Show, runs its countdown on
// unscaled time and dismisses it by the house-ad server's DismissPolicy, or when the close
// control is used (RequestClose) once close is allowed. A rewarded ad has earned its reward when
// its countdown has run out before the dismissal. The window draws the overlay from GetCurrent;
// ShowingChanged lets the host suspend the game while an ad covers it. Frame-loop thread only.
class FullScreenPresenter {
public:
    struct Overlay {
        AdKind Kind = AdKind::Interstitial;
        std::string Label;      // "Test interstitial #4"
        float Elapsed = 0.0f;   // since it opened
        float Duration = 0.0f;  // the countdown
        bool CloseAllowed = false;
        bool RewardEarned = false;
    };

    static bool IsShowing();
    static std::optional<Overlay> GetCurrent();
    // The close control. Ignored until close is allowed; otherwise the ad is dismissed on the
    // next frame.
    static void RequestClose();

    // Raised with true when an ad goes up and false when it has been dismissed.
    static inline Engine::Event<bool> ShowingChanged{"FullScreenPresenter.ShowingChanged"};

    // Called by FullScreenAdObject::Show.
    static void Begin(std::shared_ptr<FullScreenAdObject> ad);

private:
    static void Tick();
};

}  // namespace Sdk::Ads
