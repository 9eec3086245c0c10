#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Plays a clip, and one-shots on top of it.
//
// - Play starts the clip from the top (a source that is stopped starts where SetTime put it);
//   it needs the source active and enabled, otherwise it is refused with a warning. Becoming
//   active and enabled plays when PlayOnAwake is set (also on creation); becoming inactive or
//   disabled stops.
// - Positions advance on the frame loop (see AudioSystem). A clip that ends without looping
//   stops: IsPlaying() turns false and the position stays at the clip's end (GetTimeSamples() ==
//   clip samples) until the next Play, Stop or position change, so "finished" can be told
//   from "stopped".
// - Pause freezes the clip and the one-shots; UnPause goes on. IsPlaying() is false while paused,
//   and true while the clip or any one-shot plays.
// - Mute and a disabled listener silence the source without stopping it. Spatial blend is kept
//   and ignored: every sound is heard as plain 2D sound.
class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // Fields the scene sets.
    const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the current one
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    float GetSpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);  // clamped to 0..1

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The clip once, on top of whatever plays, at volume * volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

    // Position in the clip: seconds, and sample frames.
    float GetTime() const;
    void SetTime(float seconds);
    int GetTimeSamples() const;
    void SetTimeSamples(int samples);  // clamped to the clip

    // Plays the clip once from a new object at position, which is destroyed once the clip ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

private:
    friend class AudioSystem;

    enum class ClipState { Stopped, Playing, Finished };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
        VoiceId voice = 0;
        float sentGain = 0.0f;
        std::int64_t startFrame = 0;
    };

    float Gain(float scale) const;
    bool BackendPaused() const;
    VoiceId StartVoice(const AudioClip& clip, std::size_t frame, bool loop, float scale, float& sentGain);
    void StopClipVoice();
    void ApplyGains();
    void ApplyPause();
    void Advance(float deltaTime, std::int64_t frame);
    void MoveVoices(AudioBackend& from, AudioBackend& to);
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> m_Clip;
    bool m_PlayOnAwake = true;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    float m_SpatialBlend = 0.0f;

    ClipState m_State = ClipState::Stopped;
    double m_Position = 0.0;  // sample frames into the clip
    VoiceId m_Voice = 0;
    float m_SentGain = 0.0f;  // what the backend was last told for the clip's voice
    std::int64_t m_StartFrame = 0;
    bool m_Paused = false;
    bool m_VoicesPaused = false;  // what the backend was last told
    bool m_DestroyWhenDone = false;
    std::vector<OneShot> m_OneShots;
};

}  // namespace Engine
