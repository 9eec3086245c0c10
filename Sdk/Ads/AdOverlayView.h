#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Sdk::Ads {

// Draws the full-screen ad that is up (FullScreenPresenter) as an overlay above everything: a
// backdrop that takes every press, the ad card with its label, the countdown, and a close
// control that becomes usable once close is allowed (it asks the presenter to close).
//
// While an ad is up the game's frame updates are suspended (Application), as a phone's game
// stops behind an ad: a rewarded continue must not count down behind the ad. The view follows
// the presenter from a frame hook of the input step, which runs while the game is suspended.
class AdOverlayView final : public Engine::Behaviour {
public:
    // Creates the view on its own overlay canvas (sorting order c_SortingOrder, the 1080 x 1920
    // reference) that survives scene loads, and returns it. Call it from the scene builder.
    static AdOverlayView* Build();
    static constexpr int c_SortingOrder = 1001;

    void Awake() override;
    void OnDestroy() override;

    // Shows what the presenter has up now.
    void Refresh();
    void FullScreenPresenter_ShowingChanged(bool showing);
    void CloseButton_Click();

    Engine::GameObject* GetPanel() const;
    Engine::Text* GetLabel() const { return m_Label.Get(); }
    Engine::Text* GetCountdown() const { return m_Countdown.Get(); }
    Engine::Button* GetCloseButton() const { return m_Close.Get(); }

private:
    void BuildParts();

    Engine::Ref<Engine::GameObject> m_Panel;
    Engine::Ref<Engine::Text> m_Label;
    Engine::Ref<Engine::Text> m_Countdown;
    Engine::Ref<Engine::Button> m_Close;
    Engine::Ref<Engine::Image> m_CloseImage;
    Engine::FrameHooks::HookId m_Hook = 0;
    bool m_Suspending = false;
};

}  // namespace Sdk::Ads
