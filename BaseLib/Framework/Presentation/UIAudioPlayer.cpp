/*
 * Gives each sound map its own audio source and plays it on a press. Init makes the source before
 * it binds the triggers, and Play looks the source up anew on every press, so a source that is
 * gone means silence.
 */
#include "BaseLib/Framework/Presentation/UIAudioPlayer.h"

#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "BaseLib/Framework/Presentation/EventTriggerEx.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void AudioSelectableMap::Init(const std::shared_ptr<AudioSelectableMap>& map, Engine::GameObject* host) {
    if (!map) return;
    map->InitAudioSource(host);
    InitEvents(map);
}

void AudioSelectableMap::InitAudioSource(Engine::GameObject* host) {
    if (!s_SourceObject) s_SourceObject = Engine::Ref<Engine::GameObject>(host);
    m_AudioSource = Engine::Ref<Engine::AudioSource>(AddAudioSourceComponent());
}

Engine::AudioSource* AudioSelectableMap::AddAudioSourceComponent() const {
    Engine::GameObject* host = s_SourceObject.Get();
    if (!host) return nullptr;
    auto* source = host->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip);
    source->SetSpatialBlend(0.0f);
    return source;
}

void AudioSelectableMap::InitEvents(const std::shared_ptr<AudioSelectableMap>& map) {
    // A captured shared_ptr would keep the map alive as long as the trigger entry. The weak one is
    // locked just for the length of one Play.
    const std::weak_ptr<AudioSelectableMap> weak = map;
    for (const auto& selectable : map->Selectables) {
        EventTriggerEx::Bind(selectable.Get(), Engine::EventTriggerType::PointerDown, [weak] {
            if (auto live = weak.lock()) live->Play();
        });
    }
}

void AudioSelectableMap::Play() {
    if (!AudioPlayer::CanPlay() || !AudioClip) return;
    Engine::AudioSource* source = m_AudioSource.Get();
    if (!source) return;
    // A map has one source, so a second press during the sound cuts it off and starts it again
    // instead of overlapping.
    if (source->IsPlaying()) source->Stop();
    source->Play();
}

void UIAudioPlayer::InitEvent_Button() {
    for (const auto& map : ButtonMaps) AudioSelectableMap::Init(map, GetGameObject());
}

}  // namespace Vunel::BaseLib::Framework
