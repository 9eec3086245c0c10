#pragma once

#include <memory>

#include "BaseLib/Framework/Business/RewardButtonBase.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Sprite;
}  // namespace Engine

namespace Vunel::Game {
inline namespace Screens {

class UnpackPanel;
class WonButtonsPanel;

// The rewarded-ad button of the end-of-level screen: offers a rewarded picture when the rewarded
// row may unpack one and an ad is ready, and once that row is complete shows the donate picture
// instead; its countdown ring runs every time it shows. A click shows the ad on behalf of the
// gift box (UnpackPanel), which is how the screen body knows the pay-out is its own; the buttons
// are hidden only when an ad really shows. The ads are reached through RewardAds.
class RewardButton : public BaseLib::Framework::RewardButtonBase {
public:
    Engine::Ref<Vunel::Game::WonButtonsPanel> WonButtonsPanel;
    Engine::Ref<Vunel::Game::UnpackPanel> UnpackPanel;
    std::shared_ptr<Engine::Sprite> DonateSprite;

    bool CanShow() override;
    bool CanShowCountdownImage() override { return true; }
    void Button_Click() override;

    void DidableWonButtonPanel();

protected:
    Engine::Object* GetRewardRequester() override;
    bool IsRewardReady() override;
    bool ShowReward(Engine::Object* requester) override;
};

}  // namespace Screens
}  // namespace Vunel::Game
