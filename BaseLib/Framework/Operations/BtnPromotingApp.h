#pragma once

#include "BaseLib/Framework/Operations/PromotionType.h"
#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/Video/VideoPlayer.h"

namespace Vunel::BaseLib::Framework::Operations {

// The button that plays the promoted app's video. Its panel asks CanShow each time it shows its
// controls and shows the button only when the answer is yes: once the promotion is Ready (its
// remote settings and its video have arrived) and the user has not opened the app's link, every
// time (OnShow) or once "PromotionInterval" seconds of the local clock have passed since the
// button was last hidden (OnElapsed). Shown, it plays the video into its raw image and hides
// itself at the end of the video or on a click.
class BtnPromotingApp final : public UIControl {
public:
    Operations::PromotionType PromotionType = Operations::PromotionType::None;
    Engine::Ref<Engine::RawImage> RawImage;
    Engine::Ref<Engine::VideoPlayer> VideoPlayer;

    BtnPromotingApp();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Also points the player at the video when it is not yet.
    bool CanShow() override;
    // Bound to the button's click.
    void Btn_Click();
    void VideoPlayer_EndReached(Engine::VideoPlayer* player);

private:
    // Local wall-clock seconds.
    static double LocalNowSeconds();

    double m_VideoCompletedTime;
};

}  // namespace Vunel::BaseLib::Framework::Operations
