#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

// Plays named one-shot clips at the main camera. It ignores the mute key (only the listener
// silences it). The latest created instance is the singleton.
class SoundLife : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::AudioClip>> AudioClips;

    void Awake() override;

    // Nothing without a camera or for an empty or unknown name; failures go to the error log.
    void Play(std::string_view audioName);
    // The first clip whose name equals name exactly; null for an empty name or none.
    std::shared_ptr<Engine::AudioClip> Find(std::string_view name) const;

    static SoundLife* GetSingleton() { return s_Singleton.Get(); }

private:
    Engine::Ref<Engine::Transform> m_CameraTransform;
    static inline Engine::Ref<SoundLife> s_Singleton;
};

}  // namespace Vunel::BaseLib::Framework
