#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Backends/SdlAudioDeviceBackend.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    // Registered while any source exists, so the hook table (which tests clear) never holds a
    // stale entry for long: sources die with the scene and the next one registers afresh.
    FrameHooks::HookId hook = 0;
};

// Never destroyed: sources left in a scene that was not shut down are deleted after static
// destruction has begun, and must still find it.
AudioState& State() {
    static AudioState& state = *new AudioState();
    return state;
}

}  // namespace

bool AudioSystem::OpenDevice(const AudioDeviceOptions& options) {
    CloseDevice();  // the mixer is process-wide: a device still open would refuse the new one
    std::unique_ptr<AudioBackend> backend = SdlAudioDeviceBackend::Open(options);
    if (!backend) return false;
    SetBackend(std::move(backend));
    return true;
}

void AudioSystem::CloseDevice() { SetBackend(nullptr); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    for (AudioSource* source : s.sources) source->MoveVoices(*s.backend, *backend);
    s.backend = std::move(backend);
}

AudioBackend& AudioSystem::GetBackend() { return *State().backend; }

namespace {
// The silent backend; the scene's reset has taken the sources and listeners off already.
const StateReset c_Reset{ResetStage::Modules, [] { AudioSystem::SetBackend(nullptr); }};
}  // namespace

void AudioSystem::Register(AudioSource* source) {
    AudioState& s = State();
    s.sources.push_back(source);
    if (s.hook == 0) s.hook = FrameHooks::Add(FrameStep::Input, &AudioSystem::Advance, "AudioSystem.Advance");
}

void AudioSystem::Unregister(AudioSource* source) {
    AudioState& s = State();
    std::erase(s.sources, source);
    if (s.sources.empty() && s.hook != 0) {
        FrameHooks::Remove(s.hook);
        s.hook = 0;
    }
}

void AudioSystem::Register(AudioListener* listener) { State().listeners.push_back(listener); }

void AudioSystem::Unregister(AudioListener* listener) {
    std::erase(State().listeners, listener);
    RefreshSources();
}

bool AudioSystem::AnyListenerListening() {
    const auto& listeners = State().listeners;
    return std::any_of(listeners.begin(), listeners.end(), [](const AudioListener* l) { return l->IsListening(); });
}

void AudioSystem::RefreshSources() {
    for (AudioSource* source : State().sources) {
        source->ApplyPause();
        source->ApplyGains();
    }
}

void AudioSystem::Advance() {
    AudioState& s = State();
    const float delta = Time::GetUnscaledDeltaTime();
    const std::int64_t frame = Time::GetFrameCount();
    // Advancing never creates or deletes sources (destruction is deferred), but a copy keeps
    // that an assumption nobody has to remember.
    const std::vector<AudioSource*> sources = s.sources;
    for (AudioSource* source : sources) source->Advance(delta, frame);
    s.backend->Update();
}

}  // namespace Engine
