/*
 * Keeps the process-wide volume and pause and each listener's own listening flag. Every change is
 * stored first and then followed by AudioSystem::RefreshSources, so that sources recompute from
 * the new value.
 */
#include "Engine/Audio/AudioListener.h"

#include <algorithm>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
float s_Volume = 1.0f;
bool s_Paused = false;
// Restores the defaults without refreshing any source, unlike the setters.
const StateReset c_Reset{ResetStage::Modules, [] {
    s_Volume = 1.0f;
    s_Paused = false;
}};
}  // namespace

AudioListener::AudioListener() { AudioSystem::Register(this); }

AudioListener::~AudioListener() { AudioSystem::Unregister(this); }

void AudioListener::OnEnable() {
    m_Listening = true;
    AudioSystem::RefreshSources();
}

void AudioListener::OnDisable() {
    m_Listening = false;
    AudioSystem::RefreshSources();
}

float AudioListener::GetVolume() { return s_Volume; }

void AudioListener::SetVolume(float volume) {
    s_Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::RefreshSources();
}

bool AudioListener::GetPause() { return s_Paused; }

void AudioListener::SetPause(bool paused) {
    s_Paused = paused;
    AudioSystem::RefreshSources();
}

}  // namespace Engine
