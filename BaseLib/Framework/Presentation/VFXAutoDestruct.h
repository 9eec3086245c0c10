#pragma once

#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Vunel::BaseLib::Framework {

// Ends a one-shot effect: each activation schedules Stop after the duration of the object's
// first particle system (scaled time). Stop then deactivates the object and raises Disabled
// (OnlyDeactivate, a reusable effect) or destroys it (a temporary one, no event).
class VFXAutoDestruct : public Engine::Behaviour {
public:
    static constexpr const char* c_InvokeName = "Stop";

    bool OnlyDeactivate = true;
    Engine::Event<> Disabled{"VFXAutoDestruct.Disabled"};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Drops the scheduled end and deactivates the object now; activating it starts over.
    void CancelDestruct();

private:
    void StartInvoke();
    void Stop();

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Particles;
    float m_Inverval = 0.0f;
};

}  // namespace Vunel::BaseLib::Framework
