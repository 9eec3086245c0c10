#pragma once

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

namespace Vunel::BaseLib::Framework {

// The mute switch (toggle on = muted). It keeps the mute key and the main camera's audio
// listener in step: the listener is enabled exactly while the key holds false.
//
// The scene binds the toggle's onValueChanged to OnToggleValueChanged. At creation the key is
// seeded with false when absent (stored, saved and published) and a stored value is applied to
// the listener; every enable copies the key into the toggle, which through the binding applies
// it again. A run that starts muted therefore stays silent until the toggle is next enabled,
// even though the game writes false under the key at Initialized without telling anyone.
class ToggleAudio : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Toggle> TogAudio;

    void Awake() override { InitMembers(); }
    void OnEnable() override;

    // Stores the toggle's current state (not the argument) and switches the listener.
    void OnToggleValueChanged(bool isOn);

    void InitMembers();
    void InitComponents();
    void InitConfigs();
    void InitAudioListenerState();

    Engine::AudioListener* GetAudioListener() const { return m_AudioListener.Get(); }

private:
    Engine::Ref<Engine::AudioListener> m_AudioListener;
};

}  // namespace Vunel::BaseLib::Framework
