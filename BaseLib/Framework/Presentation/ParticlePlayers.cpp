/*
 * Plays particle effects by copying an object, by restarting a particle system in place, or by
 * reusing one copy and adding temporary ones while it is busy. PlaySingle runs on the template's
 * object: its first call makes the copy to keep, and later calls ask that copy whether it still
 * plays before replaying it or making another. A replay calls CancelDestruct first, then places
 * the object and activates it last.
 */
#include "BaseLib/Framework/Presentation/ParticlePlayers.h"

#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Quaternion.h"

namespace Vunel::BaseLib::Framework {

namespace {

// Following: a child of trans at local zero; otherwise at trans's world position, unparented.
void PlaceAt(Engine::Transform* self, Engine::Transform* trans, bool isFollow) {
    if (isFollow) {
        self->SetParent(trans, false);
        // Set after the parent, since a local position is relative to it.
        self->SetLocalPosition(Engine::Vector3::Zero());
    } else {
        // Unparented first, so that an object which followed an earlier target no longer moves
        // with it.
        self->SetParent(nullptr);
        self->SetPosition(trans->GetPosition());
    }
}

}  // namespace

void Effect::EffectBase::Play(Engine::Vector3 pos) {
    if (EffectBase* copy = Engine::Instantiate(Self)) copy->GetTransform()->SetPosition(pos);
}

// Ends this object only; the copies made by Play are not tracked here.
void Effect::EffectBase::Stop() { Engine::Object::Destroy(GetGameObject()); }

void ParticleBase::Awake() { Particle = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>()); }

void ParticleBase::Play(Engine::Vector3 pos) {
    Engine::ParticleSystem* particle = Particle.Get();
    if (!particle) return;
    // Moved before activation, so that the effect does not start at its old position.
    GetTransform()->SetPosition(pos);
    GetGameObject()->SetActive(true);
    particle->Play();
}

void ParticlePlayer::Awake() {
    m_AutoDestruct = Engine::Ref<VFXAutoDestruct>(GetComponentInChildren<VFXAutoDestruct>(true));
    if (VFXAutoDestruct* autoDestruct = m_AutoDestruct.Get())
        autoDestruct->Disabled.Add(this, &ParticlePlayer::OnEffectDisabled);
}

void ParticlePlayer::OnEffectDisabled() { Disabled.Raise(this); }

void ParticlePlayer::Play(Engine::Transform* trans, bool isFollow) {
    if (!trans) return;
    if (VFXAutoDestruct* autoDestruct = m_AutoDestruct.Get()) autoDestruct->CancelDestruct();
    PlaceAt(GetTransform(), trans, isFollow);
    GetGameObject()->SetActive(true);
}

void ParticleSinglePlayer::PlaySingle(Engine::Transform* trans, bool isFollow) {
    if (!trans) return;
    // Null before the first call and again once the kept copy has been destroyed; either way a new
    // first copy is made.
    ParticleSinglePlayer* first = m_FirstParticlePlayer.Get();
    if (!first) {
        InstantiateFirst(trans, isFollow);
    } else if (first->IsPlaying()) {
        // Temporary copies are set to destroy themselves whatever OnlyDeactivate says, and no
        // reference to them is kept.
        InitParticleComponent(InstantiateTemp(trans, isFollow), false);
    } else {
        first->Play(trans, isFollow);
    }
}

bool ParticleSinglePlayer::IsPlaying() const {
    // Without a particle system this is false, so PlaySingle replays the kept copy instead of
    // adding another.
    const Engine::ParticleSystem* particle = m_Particle.Get();
    return particle && particle->IsPlaying();
}

void ParticleSinglePlayer::Play(Engine::Transform* trans, bool isFollow) {
    if (!trans) return;
    if (VFXAutoDestruct* autoDestruct = m_AutoDestruct.Get()) autoDestruct->CancelDestruct();
    PlaceAt(GetTransform(), trans, isFollow);
    GetGameObject()->SetActive(true);
}

void ParticleSinglePlayer::InstantiateFirst(Engine::Transform* trans, bool isFollow) {
    ParticleSinglePlayer* copy = InstantiateParticlePlayer(trans, isFollow);
    m_FirstParticlePlayer = Engine::Ref<ParticleSinglePlayer>(copy);
    InitParticleComponent(copy, OnlyDeactivate);
}

ParticleSinglePlayer* ParticleSinglePlayer::InstantiateTemp(Engine::Transform* trans, bool isFollow) {
    return InstantiateParticlePlayer(trans, isFollow);
}

ParticleSinglePlayer* ParticleSinglePlayer::InstantiateParticlePlayer(Engine::Transform* trans, bool isFollow) {
    if (!trans || !Template) return nullptr;
    if (isFollow) {
        ParticleSinglePlayer* copy = Engine::Instantiate(Template, trans);
        if (copy) copy->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        return copy;
    }
    // The identity rotation is passed explicitly here, while the following branch gives only the
    // parent.
    return Engine::Instantiate(Template, trans->GetPosition(), Engine::Quaternion::Identity(), nullptr);
}

// Fills the private references of the copy, not of this object, because IsPlaying and Play later
// run on the copy and read them. Without a particle system it stops early, and the copy's
// VFXAutoDestruct keeps the template's setting.
void ParticleSinglePlayer::InitParticleComponent(ParticleSinglePlayer* player, bool onlyDeactivate) {
    if (!player) return;
    player->m_Particle =
        Engine::Ref<Engine::ParticleSystem>(player->GetComponentInChildren<Engine::ParticleSystem>(true));
    if (!player->m_Particle) return;
    if (VFXAutoDestruct* autoDestruct = player->GetComponent<VFXAutoDestruct>()) {
        autoDestruct->OnlyDeactivate = onlyDeactivate;
        player->m_AutoDestruct = Engine::Ref<VFXAutoDestruct>(autoDestruct);
    }
}

}  // namespace Vunel::BaseLib::Framework
