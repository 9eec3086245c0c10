#include "BaseLib/Framework/Presentation/ReusableTween.h"

namespace Vunel::BaseLib::Framework::Reusability {

void ReusableTween::Awake() {
    BeginSetUp();
    SetUpData();
    SetUpTween();
    EndSetUp();
}

void ReusableTween::OnEnable() {
    if (DoOnEnable) Restart();
}

void ReusableTween::OnDisable() {
    if (b_Tweener && IsLoop) b_Tweener.Pause();
}

// The tween's callbacks reach this component, so it must not outlive it.
void ReusableTween::OnDestroy() { b_Tweener.Kill(); }

void ReusableTween::EndSetUp() {
    if (!b_Tweener) return;
    b_Tweener.SetAutoKill(false).Pause().SetEase(ForwardEase);
    if (Delay >= 0.0f) b_Tweener.SetDelay(Delay);
    if (IsLoop) b_Tweener.SetLoops(LoopCount, LoopType);
    b_Tweener.OnComplete([this] { OnCompleted(); });
}

void UITween::EndSetUp() {
    ReusableTween::EndSetUp();
    if (b_Tweener) b_Tweener.OnRewind([this] { OnRewound(); });
}

void UITween::Play() {
    if (!b_Tweener) return;
    if (b_Tweener.IsPlaying()) {
        if (b_Tweener.IsBackwards()) b_Tweener.Rewind(true);
        else b_Tweener.Complete(true);  // an endless loop cannot complete: it keeps running forward
    }
    // A callback above may have destroyed the object; the handle then does nothing.
    if (b_Tweener.IsComplete()) b_Tweener.SetEase(BakcwardsEase).PlayBackwards();
    else b_Tweener.SetEase(ForwardEase).PlayForward();
}

void UITween::Restart() { b_Tweener.Restart(true); }

void WorldTween::Play() { b_Tweener.PlayForward(); }

void WorldTween::Restart() { b_Tweener.Restart(true); }

}  // namespace Vunel::BaseLib::Framework::Reusability
