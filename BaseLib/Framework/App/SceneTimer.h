#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

// Delayed and repeating calls on scaled game time: slowed, sped up and paused with the game's
// time scale. Each timer is its own component on the one "SceneTimer" object, which survives
// scene loads, so pending timers keep running across a load. A one-shot timer removes its
// component once it has fired.
//
//   Engine::Ref<SceneTimer> check = SceneTimer::Create(0.05f, [self = Engine::Ref(this)] { ... });
//   SceneTimer::Stop(check);  // nothing when it has already fired
//
// Handlers run in order on the frame loop, at the engine's invocation step. A handler that
// throws reaches the engine log; the handlers after it are not called and a one-shot timer then
// keeps its component (it does not fire again). A delay of 0 fires on a later frame, never
// inside Create. Frame-loop thread only.
class SceneTimer final : public Engine::Behaviour {
public:
    static constexpr const char* c_TimerObjectName = "SceneTimer";
    using Handler = std::function<void()>;

    // One-shot, after interval seconds. Null, with nothing scheduled, unless interval >= 0 (a
    // negative or NaN interval is refused). Empty handlers are skipped.
    static Engine::Ref<SceneTimer> Create(float interval, std::vector<Handler> handlers);
    static Engine::Ref<SceneTimer> Create(float interval, Handler handler) {
        return Create(interval, std::vector<Handler>{std::move(handler)});
    }
    // Repeating: first after interval, then every repeatRate seconds, until Stop. Null unless
    // repeatRate > 0 and interval >= 0.
    static Engine::Ref<SceneTimer> Create(float interval, float repeatRate, std::vector<Handler> handlers);
    static Engine::Ref<SceneTimer> Create(float interval, float repeatRate, Handler handler) {
        return Create(interval, repeatRate, std::vector<Handler>{std::move(handler)});
    }

    // Cancels what is pending and removes the component (destroyed at the end of the frame).
    void Stop();
    // The same through a kept handle; nothing when the timer is already gone.
    static void Stop(const Engine::Ref<SceneTimer>& timer);

    float GetInterval() const { return m_Interval; }
    float GetRepeatRate() const { return m_RepeatRate; }
    bool GetAutoReset() const { return m_AutoReset; }

private:
    static Engine::Ref<SceneTimer> Begin(float interval, float repeatRate, bool autoReset,
                                         std::vector<Handler> handlers);
    void OnTimerElapsed();

    std::vector<Handler> m_Elapsed;  // filled at creation only
    float m_Interval = 0.0f;
    float m_RepeatRate = 0.0f;
    bool m_AutoReset = false;
};

}  // namespace Vunel::BaseLib::Framework
