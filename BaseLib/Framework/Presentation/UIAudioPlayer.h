#pragma once

#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

namespace Vunel::BaseLib::Framework {

// One click sound for a set of selectables: it starts on the press (pointer-down), not on the
// click, and only while the mute setting holds exactly false. Every map's source lives on one
// host object, the first one initialised (replaced only once that object is destroyed).
class AudioSelectableMap {
public:
    std::shared_ptr<Engine::AudioClip> AudioClip;
    std::vector<Engine::Ref<Engine::Selectable>> Selectables;

    // Takes the host role when nobody holds it, makes the source, and binds Play to every
    // selectable's pointer-down. The trigger entries hold the map weakly, so a map whose
    // player is gone stays silent instead of dangling.
    static void Init(const std::shared_ptr<AudioSelectableMap>& map, Engine::GameObject* host);
    void InitAudioSource(Engine::GameObject* host);
    Engine::AudioSource* AddAudioSourceComponent() const;
    void Play();

    Engine::AudioSource* GetAudioSource() const { return m_AudioSource.Get(); }
    static Engine::GameObject* GetSourceObject() { return s_SourceObject.Get(); }

private:
    static void InitEvents(const std::shared_ptr<AudioSelectableMap>& map);

    Engine::Ref<Engine::AudioSource> m_AudioSource;
    static inline Engine::Ref<Engine::GameObject> s_SourceObject;
};

// Gives UI buttons their click sounds: each non-null map of ButtonMaps is initialised with this
// object as the candidate host when the component is created.
class UIAudioPlayer : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<AudioSelectableMap>> ButtonMaps;

    void Awake() override { InitEvent_Button(); }

    void InitEvent_Button();
    void InitEvents() { InitEvent_Button(); }
};

}  // namespace Vunel::BaseLib::Framework
