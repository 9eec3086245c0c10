#include "BaseLib/Framework/Scene/CountdownLife.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework {

namespace {
bool HasLength(float totalTime) { return totalTime > 0.0f; }  // false for NaN too
}  // namespace

void CountdownLife::OnEnable() {
    m_Duration = 0.0f;
    m_FillAmount = HasLength(TotalTime) ? 1.0f : 0.0f;
    SceneTimer::Stop(m_Timer);
    // A timer refuses a negative interval, which would leave TimeUp never raised: an empty
    // countdown runs out on the next frame instead.
    m_Timer = SceneTimer::Create(HasLength(TotalTime) ? TotalTime : 0.0f, [self = Engine::Ref<CountdownLife>(this)] {
        if (CountdownLife* life = self.Get()) life->TimeUp.Raise();
    });
}

void CountdownLife::Start() { m_FillImage = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

void CountdownLife::Update() {
    Engine::Image* image = m_FillImage.Get();
    if (!image) return;
    m_Duration += Engine::Time::GetDeltaTime();
    // 0 / 0 would give NaN, which a clamp lets through.
    m_FillAmount = HasLength(TotalTime) ? Engine::Mathf::Clamp01(1.0f - m_Duration / TotalTime) : 0.0f;
    image->SetFillAmount(m_FillAmount);
}

void CountdownLife::OnDisable() {
    SceneTimer::Stop(m_Timer);
    m_Timer.Reset();
}

}  // namespace Vunel::BaseLib::Framework
