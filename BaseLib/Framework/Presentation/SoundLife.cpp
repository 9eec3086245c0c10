/*
 * Finds a clip by exact name and plays it where the main camera stands at the moment of the call,
 * using a camera transform cached on waking.
 */
#include "BaseLib/Framework/Presentation/SoundLife.h"

#include <exception>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework {

void SoundLife::Awake() {
    s_Singleton = Engine::Ref<SoundLife>(this);
    // The camera has to be registered before this wakes: without it the cached transform stays
    // empty and Play returns silently.
    if (Engine::Camera* camera = RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea))
        m_CameraTransform = Engine::Ref<Engine::Transform>(camera->GetTransform());
}

void SoundLife::Play(std::string_view audioName) {
    try {
        Engine::Transform* camera = m_CameraTransform.Get();
        if (!camera || audioName.empty()) return;
        if (auto clip = Find(audioName)) Engine::AudioSource::PlayClipAtPoint(clip, camera->GetPosition());
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

std::shared_ptr<Engine::AudioClip> SoundLife::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    // Empty slots in the list are skipped, so GetName is not called on null.
    for (const auto& clip : AudioClips)
        if (clip && clip->GetName() == name) return clip;
    return nullptr;
}

}  // namespace Vunel::BaseLib::Framework
