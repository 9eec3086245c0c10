#pragma once

#include <vector>

#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Image;
class Object;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Base of the rewarded-ad buttons. Each time its panel shows it, either a countdown ring
// (CountdownImage, emptied over CountdownDuration seconds, then the default images come back)
// or the default images show, as CanShowCountdownImage says (without a ring, the defaults
// always: nothing would bring them back). A click shows a rewarded ad on behalf of
// GetRewardRequester(), so only the asker takes the pay-out (AdHub::IsRewardFor).
//
// Scene data: CountdownImage and DefaultImages are set before the object first activates.
class RewardButtonBase : public UIControl {
public:
    Engine::Ref<Engine::Image> CountdownImage;
    float CountdownDuration = 3.0f;
    std::vector<Engine::Ref<Engine::Image>> DefaultImages;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual bool CanShowCountdownImage() = 0;
    virtual void UpdateDefaultImages() {}
    // Shows a rewarded ad when one is ready.
    virtual void Button_Click();

    // Repeats the creation-time set-up (a new countdown tween).
    void Initialize();
    void RestartCountdownTweener();
    const Engine::Tween& GetCountdownTweener() const { return m_CountdownTweener; }

protected:
    RewardButtonBase() = default;

    // Whose pay-out the ad is: the button itself unless a subclass asks for something it
    // stands for.
    virtual Engine::Object* GetRewardRequester();
    // The ads the button asks (the hub; a subclass may route through a seam of its own).
    virtual bool IsRewardReady();
    virtual bool ShowReward(Engine::Object* requester);
    // The click's work: true when an ad really shows.
    bool TryShowReward();

private:
    void OnCountdownCompleted();
    static void SetImageVisibility(const std::vector<Engine::Ref<Engine::Image>>& images, bool visible);
    void SetCountdownImageVisible(bool visible);

    Engine::Tween m_CountdownTweener;
};

}  // namespace Vunel::BaseLib::Framework
