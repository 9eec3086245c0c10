/*
 * Runs a rewarded-ad button that can open with a countdown. Initialize makes one paused tween that
 * empties the ring, OnEnable restarts it or goes straight to the default images, and its
 * completion swaps the ring for those images. A click goes through TryShowReward to the virtual
 * hooks, so a subclass can change the requester or the source of ads without replacing the click
 * itself.
 */
#include "BaseLib/Framework/Business/RewardButtonBase.h"

#include "BaseLib/Framework/Business/AdHub.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/ValueTweens.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework {

void RewardButtonBase::Awake() { Initialize(); }

void RewardButtonBase::Initialize() {
    Engine::Image* image = CountdownImage.Get();
    // With no ring no tween is made, and OnEnable then falls to its default-images branch.
    if (!image) return;
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillAmount(1.0f);
    // Initialize can be called again, so the old tween goes first; otherwise two would drive the
    // same fill.
    m_CountdownTweener.Kill();
    // The tween outlives its completion, so that each OnEnable can restart it, and is made paused,
    // so that set-up does not begin the countdown.
    m_CountdownTweener = Engine::Tweens::FillAmount(image, 0.0f, CountdownDuration);
    // The completion reaches this component: the tween dies with it (OnDestroy).
    m_CountdownTweener.SetEase(Engine::Ease::Linear).SetAutoKill(false).Pause().OnComplete([this] {
        OnCountdownCompleted();
    });
}

void RewardButtonBase::OnEnable() {
    // Without a ring there is no countdown to end, so the default images must not be hidden.
    if (CanShowCountdownImage() && m_CountdownTweener) {
        SetImageVisibility(DefaultImages, false);
        RestartCountdownTweener();
        SetCountdownImageVisible(true);
    } else {
        SetCountdownImageVisible(false);
        // The subclass updates the images before they appear, so stale content is not switched on.
        UpdateDefaultImages();
        SetImageVisibility(DefaultImages, true);
    }
}

void RewardButtonBase::OnDestroy() { m_CountdownTweener.Kill(); }

void RewardButtonBase::RestartCountdownTweener() {
    if (m_CountdownTweener) m_CountdownTweener.Restart(true);
}

void RewardButtonBase::OnCountdownCompleted() {
    SetCountdownImageVisible(false);
    UpdateDefaultImages();
    SetImageVisibility(DefaultImages, true);
}

void RewardButtonBase::Button_Click() { TryShowReward(); }

// The order matters: when no ad is ready, neither the requester nor the ad is asked for.
bool RewardButtonBase::TryShowReward() { return IsRewardReady() && ShowReward(GetRewardRequester()); }

Engine::Object* RewardButtonBase::GetRewardRequester() { return this; }

bool RewardButtonBase::IsRewardReady() { return Business::AdHub::GetSingleton().IsRewardReady(); }

bool RewardButtonBase::ShowReward(Engine::Object* requester) {
    return Business::AdHub::GetSingleton().ShowReward(requester);
}

void RewardButtonBase::SetImageVisibility(const std::vector<Engine::Ref<Engine::Image>>& images, bool visible) {
    // Unset or destroyed images are skipped, and the whole game object is switched, not just its
    // image component.
    for (const Engine::Ref<Engine::Image>& image : images)
        if (Engine::Image* live = image.Get()) SceneObjectEx::SetActiveEx(live->GetGameObject(), visible);
}

void RewardButtonBase::SetCountdownImageVisible(bool visible) {
    if (Engine::Image* image = CountdownImage.Get()) SceneObjectEx::SetActiveEx(image->GetGameObject(), visible);
}

}  // namespace Vunel::BaseLib::Framework
