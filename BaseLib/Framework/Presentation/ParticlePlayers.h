#pragma once

#include "BaseLib/Framework/Presentation/VFXAutoDestruct.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Vunel::BaseLib::Framework::Effect {

// An effect played at a position by instantiating a copy of its object. Self is the template
// that builds this component's object (objects are copied through their templates).
class EffectBase : public Engine::Behaviour {
public:
    Engine::Prefab<EffectBase> Self;

    virtual void Play(Engine::Vector3 pos);
    // Destroys this object.
    virtual void Stop();
};

}  // namespace Vunel::BaseLib::Framework::Effect

namespace Vunel::BaseLib::Framework {

// An effect that replays its own particle system at a position instead of copying itself.
class ParticleBase : public Effect::EffectBase {
public:
    Engine::Ref<Engine::ParticleSystem> Particle;

    void Awake() override;
    void Play(Engine::Vector3 pos) override;
};

// Replays an effect at a transform, following it or left in place. Disabled passes on the
// effect's own end (its VFXAutoDestruct deactivating the object).
class ParticlePlayer : public Engine::Behaviour {
public:
    Engine::Event<ParticlePlayer*> Disabled{"ParticlePlayer.Disabled"};

    void Awake() override;
    void Play(Engine::Transform* trans, bool isFollow);

private:
    void OnEffectDisabled();

    Engine::Ref<VFXAutoDestruct> m_AutoDestruct;
};

// Sits on an effect's template object: PlaySingle keeps one reusable copy and, while that copy
// still plays, adds temporary copies that destroy themselves when done. Template builds the
// object this component sits on; the copies rely on their particle systems playing on
// activation.
class ParticleSinglePlayer : public Engine::Behaviour {
public:
    bool OnlyDeactivate = true;
    Engine::Prefab<ParticleSinglePlayer> Template;

    void PlaySingle(Engine::Transform* trans, bool isFollow);
    bool IsPlaying() const;

    ParticleSinglePlayer* GetFirstParticlePlayer() const { return m_FirstParticlePlayer.Get(); }

private:
    void Play(Engine::Transform* trans, bool isFollow);
    void InstantiateFirst(Engine::Transform* trans, bool isFollow);
    ParticleSinglePlayer* InstantiateTemp(Engine::Transform* trans, bool isFollow);
    ParticleSinglePlayer* InstantiateParticlePlayer(Engine::Transform* trans, bool isFollow);
    static void InitParticleComponent(ParticleSinglePlayer* player, bool onlyDeactivate);

    Engine::Ref<ParticleSinglePlayer> m_FirstParticlePlayer;
    Engine::Ref<Engine::ParticleSystem> m_Particle;
    Engine::Ref<VFXAutoDestruct> m_AutoDestruct;
};

}  // namespace Vunel::BaseLib::Framework
