/*
 * Plays one main clip and any number of overlapping one-shots, each through a backend voice. The
 * source counts positions itself: Advance moves them each frame and decides when a sound loops or
 * ends, while the backend is only told to start, stop, seek, pause or change gain. Gain and pause
 * combine the source's settings with the listener's, and the last values sent are remembered so
 * that only changes reach the backend.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {
// Float frame deltas add up to a hair below whole samples (0.04f * 1000 = 39.99999...); positions
// within this of a sample count as that sample.
constexpr double SampleEpsilon = 1e-3;
}  // namespace

AudioSource::AudioSource() { AudioSystem::Register(this); }

AudioSource::~AudioSource() {
    // A teardown without hooks (tests) still silences what plays.
    AudioBackend& backend = AudioSystem::GetBackend();
    backend.Stop(m_Voice);
    for (const OneShot& shot : m_OneShots) backend.Stop(shot.voice);
    AudioSystem::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback and position untouched.
    if (clip == m_Clip) return;
    StopClipVoice();
    m_Clip = std::move(clip);
    m_State = ClipState::Stopped;
    m_Position = 0.0;
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (m_Voice != 0) AudioSystem::GetBackend().SetLoop(m_Voice, loop);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    ApplyGains();
}

void AudioSource::SetSpatialBlend(float blend) { m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource '") + (GetGameObject() ? GetGameObject()->GetName() : "") + "': " + what +
                      " refused, the source is disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!m_Clip || !CanPlay("Play")) return;
    // Must be read before the state changes below. A stopped source keeps a position set
    // beforehand, so SetTime(2) followed by Play starts at 2 seconds; a playing, paused or
    // finished one restarts from 0.
    const bool fromSetPosition = m_State == ClipState::Stopped && !m_Paused;
    StopClipVoice();
    m_Paused = false;
    // Comes before StartVoice, which pauses a new voice if m_VoicesPaused is still set. It also
    // resumes one-shots that were paused with the source.
    ApplyPause();
    if (!fromSetPosition) m_Position = 0.0;
    m_State = ClipState::Playing;
    // Advance skips the frame in which the sound started, so time from before the start is not
    // counted.
    m_StartFrame = Time::GetFrameCount();
    m_Voice = StartVoice(*m_Clip, static_cast<std::size_t>(m_Position + SampleEpsilon), m_Loop, 1.0f, m_SentGain);
}

void AudioSource::Stop() {
    StopClipVoice();
    AudioBackend& backend = AudioSystem::GetBackend();
    for (const OneShot& shot : m_OneShots) backend.Stop(shot.voice);
    m_OneShots.clear();
    m_State = ClipState::Stopped;
    m_Position = 0.0;
    m_Paused = false;
    ApplyPause();
}

void AudioSource::Pause() {
    // Pausing an idle source has no effect, so a sound started later is not held back by it.
    if (!IsPlaying()) return;
    m_Paused = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    m_Paused = false;
    ApplyPause();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource: PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The scale has no upper limit here because Gain clamps its product with the volume: volume
    // 0.5 and scale 3 give 1.
    OneShot shot{std::move(clip), std::max(volumeScale, 0.0f), 0.0, 0, 0.0f, Time::GetFrameCount()};
    shot.voice = StartVoice(*shot.clip, 0, false, shot.volumeScale, shot.sentGain);
    m_OneShots.push_back(std::move(shot));
}

bool AudioSource::IsPlaying() const {
    return !m_Paused && (m_State == ClipState::Playing || !m_OneShots.empty());
}

float AudioSource::GetTime() const {
    return m_Clip ? static_cast<float>(m_Position / m_Clip->GetFrequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (m_Clip) SetTimeSamples(static_cast<int>(std::lround(static_cast<double>(seconds) * m_Clip->GetFrequency())));
}

int AudioSource::GetTimeSamples() const { return static_cast<int>(m_Position + SampleEpsilon); }

void AudioSource::SetTimeSamples(int samples) {
    if (!m_Clip) return;
    // The end itself is allowed; a playing clip placed there loops or finishes at its next counted
    // advance.
    m_Position = std::clamp(samples, 0, m_Clip->GetSamples());
    // Without this, Play would treat the source as finished and discard the position just set.
    if (m_State == ClipState::Finished) m_State = ClipState::Stopped;
    if (m_Voice != 0) AudioSystem::GetBackend().Seek(m_Voice, static_cast<std::size_t>(m_Position));
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* host = GameObject::Create("One shot audio");
    host->GetTransform()->SetPosition(position);
    AudioSource* source = host->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    // Makes Advance destroy the host object once nothing is playing.
    source->m_DestroyWhenDone = true;
    // Inside a scene or prefab build that is not placed yet it plays once it wakes.
    source->SetPlayOnAwake(!source->IsActiveAndEnabled());
    if (source->IsActiveAndEnabled()) source->Play();
}

float AudioSource::Gain(float scale) const {
    if (m_Mute || !AudioSystem::AnyListenerListening()) return 0.0f;
    // The clamp comes before the listener's factor, so the listener can always lower a sound:
    // volume 0.8, scale 2 and listener 0.5 give 0.5.
    return std::clamp(m_Volume * scale, 0.0f, 1.0f) * AudioListener::GetVolume();
}

bool AudioSource::BackendPaused() const { return m_Paused || AudioListener::GetPause(); }

VoiceId AudioSource::StartVoice(const AudioClip& clip, std::size_t frame, bool loop, float scale, float& sentGain) {
    AudioBackend& backend = AudioSystem::GetBackend();
    sentGain = Gain(scale);
    const VoiceId voice = backend.Play(VoiceStart{clip.GetData(), clip.GetName(), frame, loop, sentGain});
    // Lets a sound begun while the listener is paused wait at its start frame.
    if (m_VoicesPaused) backend.Pause(voice);
    return voice;
}

void AudioSource::StopClipVoice() {
    if (m_Voice == 0) return;
    AudioSystem::GetBackend().Stop(m_Voice);
    m_Voice = 0;
}

void AudioSource::ApplyGains() {
    AudioBackend& backend = AudioSystem::GetBackend();
    auto apply = [&](VoiceId voice, float scale, float& sent) {
        const float gain = Gain(scale);
        if (voice == 0 || gain == sent) return;
        sent = gain;
        backend.SetGain(voice, gain);
    };
    apply(m_Voice, 1.0f, m_SentGain);
    for (OneShot& shot : m_OneShots) apply(shot.voice, shot.volumeScale, shot.sentGain);
}

void AudioSource::ApplyPause() {
    const bool paused = BackendPaused();
    // Compares the combined state, so pausing the source while the listener is already paused
    // sends nothing, and voices resume only when both pauses are off.
    if (paused == m_VoicesPaused) return;
    m_VoicesPaused = paused;
    AudioBackend& backend = AudioSystem::GetBackend();
    auto apply = [&](VoiceId voice) {
        if (voice == 0) return;
        if (paused) backend.Pause(voice);
        else backend.Resume(voice);
    };
    apply(m_Voice);
    for (const OneShot& shot : m_OneShots) apply(shot.voice);
}

void AudioSource::Advance(float deltaTime, std::int64_t frame) {
    // Positions stand still during either pause, and the cleanup at the end is skipped, so a
    // paused one-shot host is not destroyed.
    if (BackendPaused()) return;
    AudioBackend& backend = AudioSystem::GetBackend();
    if (m_State == ClipState::Playing && m_StartFrame < frame && m_Clip) {
        const double frames = m_Clip->GetSamples();
        m_Position += static_cast<double>(deltaTime) * m_Clip->GetFrequency();
        if (m_Position >= frames - SampleEpsilon) {
            if (m_Loop && frames > 0) {
                // The overshoot carries into the next round: with 1000 frames at 1000 per second,
                // position 990 plus 0.04 seconds is 1030 and wraps to 30. A remainder within the
                // epsilon of the end counts as 0.
                m_Position = std::fmod(m_Position, frames);
                if (m_Position >= frames - SampleEpsilon) m_Position = 0.0;
            } else {
                StopClipVoice();
                m_State = ClipState::Finished;
                // Pinned to the end, so GetTime reports the full length after a clip finishes.
                m_Position = frames;
            }
        }
    }
    // One-shots never loop; each is dropped when its own position reaches its clip's end.
    std::erase_if(m_OneShots, [&](OneShot& shot) {
        if (shot.startFrame >= frame) return false;
        shot.position += static_cast<double>(deltaTime) * shot.clip->GetFrequency();
        if (shot.position < shot.clip->GetSamples() - SampleEpsilon) return false;
        backend.Stop(shot.voice);
        return true;
    });
    if (m_DestroyWhenDone && !IsPlaying()) {
        // Cleared first, so destruction is requested only once even if Advance runs again.
        m_DestroyWhenDone = false;
        Object::Destroy(GetGameObject());
    }
}

// Voice ids belong to one backend, so each sound is stopped on the old one and started on the new
// one at its counted position, with a fresh id, gain and pause state. Playback state and positions
// stay unchanged.
void AudioSource::MoveVoices(AudioBackend& from, AudioBackend& to) {
    auto move = [&](VoiceId& voice, const AudioClip& clip, double position, bool loop, float scale, float& sent) {
        if (voice == 0) return;
        from.Stop(voice);
        sent = Gain(scale);
        voice = to.Play(VoiceStart{clip.GetData(), clip.GetName(), static_cast<std::size_t>(position + SampleEpsilon),
                                   loop, sent});
        if (m_VoicesPaused) to.Pause(voice);
    };
    if (m_Clip) move(m_Voice, *m_Clip, m_Position, m_Loop, 1.0f, m_SentGain);
    for (OneShot& shot : m_OneShots)
        move(shot.voice, *shot.clip, shot.position, false, shot.volumeScale, shot.sentGain);
}

}  // namespace Engine
