#pragma once

#include <memory>
#include <vector>

#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Vunel::Game {
inline namespace Screens {

class UnpackPanel;
class WonButtonsPanel;

// The rewarded-ad button of the end-of-level screen: offers a rewarded picture when the rewarded
// row may unpack one and an ad is ready, and once that row is complete shows the donate picture
// instead. A click shows the ad on behalf of the gift box (UnpackPanel), which is how the screen
// body knows the pay-out is its own; the buttons are hidden only when an ad really shows.
//
// Its countdown ring belongs to the rewarded-button base of the ads layer; until that lands the
// button only keeps its default images.
class RewardButton : public BaseLib::Framework::UIControl {
public:
    Engine::Ref<Vunel::Game::WonButtonsPanel> WonButtonsPanel;
    Engine::Ref<Vunel::Game::UnpackPanel> UnpackPanel;
    std::shared_ptr<Engine::Sprite> DonateSprite;
    std::vector<Engine::Ref<Engine::Image>> DefaultImages;

    bool CanShow() override;
    virtual bool CanShowCountdownImage() { return true; }
    virtual void UpdateDefaultImages() {}
    virtual void Button_Click();

    void DidableWonButtonPanel();
};

}  // namespace Screens
}  // namespace Vunel::Game
