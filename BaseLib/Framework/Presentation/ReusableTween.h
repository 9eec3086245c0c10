#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenTypes.h"

namespace Vunel::BaseLib::Framework::Reusability {

// A component that builds exactly one tween when it is created (BeginSetUp, SetUpData,
// SetUpTween, EndSetUp), keeps it paused and never auto-killed, and replays it on request
// (Play, Restart: scene bindings) or on every enable (DoOnEnable). Scene data is set before the
// object is activated. A missing target or an invalid value leaves no tween, and every
// operation then does nothing. The tween dies with the component.
class ReusableTween : public Engine::Behaviour {
public:
    float Delay = 0.0f;  // applied only when >= 0
    float Duration = 0.4f;
    Engine::Ease ForwardEase = Engine::Ease::InQuart;
    Engine::Ease BakcwardsEase = Engine::Ease::OutQuart;
    bool IsLoop = false;
    int LoopCount = -1;
    Engine::LoopType LoopType = Engine::LoopType::Restart;
    bool DoOnEnable = false;

    Engine::Event<> Completed{"ReusableTween.Completed"};

    void Awake() override;
    void OnEnable() override;
    // Only a looping tween is paused; a one-shot one runs on.
    void OnDisable() override;
    void OnDestroy() override;

    virtual void Play() = 0;
    virtual void Restart() = 0;

    const Engine::Tween& GetTweener() const { return b_Tweener; }

protected:
    virtual void BeginSetUp() {}
    virtual void SetUpData() = 0;
    virtual void SetUpTween() = 0;
    virtual void EndSetUp();
    virtual void OnCompleted() { Completed.Raise(); }

    Engine::Tween b_Tweener;
};

// A show/hide toggle: Play sends the tween to the opposite end, first jumping to the end it was
// heading for (raising Completed or Rewound). Forward runs use ForwardEase, backward runs
// BakcwardsEase. Restart runs forward from the start, delay included, with the ease as it
// stands (after a backward Play that is still BakcwardsEase).
class UITween : public ReusableTween {
public:
    Engine::Event<> Rewound{"UITween.Rewound"};

    void Play() override;
    void Restart() override;

protected:
    void EndSetUp() override;
    virtual void OnRewound() { Rewound.Raise(); }
};

// Forward only: Play plays forward, Restart starts again from the start, delay included.
class WorldTween : public ReusableTween {
public:
    void Play() override;
    void Restart() override;

protected:
    void SetUpData() override {}
};

// Plain settings records; nothing in the game uses them.
struct TweenArg {
    float duration = 0.4f;
    float delay = 0.0f;
    Engine::Ease forwardEase = Engine::Ease::InQuart;
    float GetDuration() const { return duration; }
    float GetDelay() const { return delay; }
    Engine::Ease GetForwardEase() const { return forwardEase; }
};

}  // namespace Vunel::BaseLib::Framework::Reusability
