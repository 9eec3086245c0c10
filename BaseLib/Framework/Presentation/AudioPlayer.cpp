/*
 * Awake prepares the sources, and each engine or physics hook plays source 0 when PlayMode names
 * that hook. Everything started here goes through Play, which reads the mute setting anew on each
 * call, so a change takes effect at the next sound.
 */
#include "BaseLib/Framework/Presentation/AudioPlayer.h"

#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void AudioPlayer::Awake() {
    SingletonComponent<AudioPlayer>::Awake();
    // Must come before Play(0), which would otherwise find the null slot and play nothing.
    InitAudioSources();
    if (PlayMode == AudioPlayMode::OnCreated) Play(0);
}

void AudioPlayer::OnEnable() {
    if (PlayMode == AudioPlayMode::OnEnabled) Play(0);
}

void AudioPlayer::OnCollisionEnter() {
    if (PlayMode == AudioPlayMode::OnCollisionBegin) Play(0);
}

void AudioPlayer::OnTriggerEnter() {
    if (PlayMode == AudioPlayMode::OnTriggerBegin) Play(0);
}

void AudioPlayer::InitAudioSources() {
    // Only a single empty slot asks for a source of its own; an empty list, a filled slot or
    // several slots are left alone.
    if (AudioSources.size() != 1 || AudioSources[0]) return;
    auto* source = GetGameObject()->AddComponent<Engine::AudioSource>();
    InitAudioSource(source);
    AudioSources[0] = Engine::Ref<Engine::AudioSource>(source);
}

void AudioPlayer::InitAudioSource(Engine::AudioSource* source) {
    if (!source) return;
    source->SetPlayOnAwake(false);
    if (source->IsPlaying()) source->Stop();
}

void AudioPlayer::Play(int index) {
    if (!CanPlay()) return;
    Engine::AudioSource* source = Find(index);
    if (!source) return;
    if (StopPre) source->Stop();
    source->Play();
}

// Ignores the mute setting, so a sound already running can still be stopped after muting.
void AudioPlayer::Stop(int index) {
    if (Engine::AudioSource* source = Find(index)) source->Stop();
}

Engine::AudioSource* AudioPlayer::Find(int index) const {
    if (index < 0 || index >= static_cast<int>(AudioSources.size())) return nullptr;
    return AudioSources[static_cast<std::size_t>(index)].Get();
}

bool AudioPlayer::CanPlay() {
    const auto value = ConfigData::GetSingleton().Get(c_ConfigName);
    if (!value) return false;
    const bool* muted = std::get_if<bool>(&*value);
    return muted && !*muted;
}

}  // namespace Vunel::BaseLib::Framework
