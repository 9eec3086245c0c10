#include "BaseLib/Framework/App/SceneTimer.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

namespace {

Engine::GameObject* TimerObject() {
    if (Engine::GameObject* existing = Engine::GameObject::Find(SceneTimer::c_TimerObjectName)) return existing;
    Engine::GameObject* created = Engine::GameObject::Create(SceneTimer::c_TimerObjectName);
    Engine::Object::DontDestroyOnLoad(created);
    return created;
}

}  // namespace

// The comparisons are written so that NaN fails them.
Engine::Ref<SceneTimer> SceneTimer::Create(float interval, std::vector<Handler> handlers) {
    if (!(interval >= 0.0f)) return nullptr;
    return Begin(interval, 0.0f, false, std::move(handlers));
}

Engine::Ref<SceneTimer> SceneTimer::Create(float interval, float repeatRate, std::vector<Handler> handlers) {
    if (!(repeatRate > 0.0f) || !(interval >= 0.0f)) return nullptr;
    return Begin(interval, repeatRate, true, std::move(handlers));
}

Engine::Ref<SceneTimer> SceneTimer::Begin(float interval, float repeatRate, bool autoReset,
                                          std::vector<Handler> handlers) {
    SceneTimer* timer = TimerObject()->AddComponent<SceneTimer>();
    for (Handler& handler : handlers)
        if (handler) timer->m_Elapsed.push_back(std::move(handler));
    timer->m_Interval = interval;
    timer->m_RepeatRate = repeatRate;
    timer->m_AutoReset = autoReset;
    if (autoReset) timer->InvokeRepeating(&SceneTimer::OnTimerElapsed, interval, repeatRate);
    else timer->Invoke(&SceneTimer::OnTimerElapsed, interval);
    return timer;
}

void SceneTimer::OnTimerElapsed() {
    // A throw leaves the loop and skips the removal: the engine logs it at the invocation.
    // The list is never changed after creation, and a handler's Stop only defers destruction.
    for (const Handler& handler : m_Elapsed) handler();
    if (!m_AutoReset) Engine::Object::Destroy(this);
}

void SceneTimer::Stop() {
    CancelInvoke();
    Engine::Object::Destroy(this);
}

void SceneTimer::Stop(const Engine::Ref<SceneTimer>& timer) {
    if (SceneTimer* live = timer.Get()) live->Stop();
}

}  // namespace Vunel::BaseLib::Framework
