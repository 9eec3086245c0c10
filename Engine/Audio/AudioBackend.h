#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Audio/AudioClipData.h"

namespace Engine {

using VoiceId = std::uint64_t;  // 0 is never a voice

// What a voice starts with.
struct VoiceStart {
    std::shared_ptr<const AudioClipData> Data;
    std::string ClipName;         // for logs and recordings
    std::size_t StartFrame = 0;   // where in the clip it begins
    bool Loop = false;            // a loop restarts from frame 0, whatever the start frame was
    float Gain = 1.0f;            // 0..1, everything included (volume, mute, listener)
};

// Where sounds go. The engine keeps the play position itself (sources advance on the frame loop,
// so headless runs and tests are deterministic); a backend only renders what it is told. Calls
// with an unknown or finished voice do nothing. Frame-loop thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId Play(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, std::size_t frame) = 0;
    // Once per frame, after the sources advanced.
    virtual void Update() {}
    // False for a backend that discards everything (no device).
    virtual bool IsAudible() const { return false; }
};

// Plays nothing; what runs when there is no audio device.
class SilentAudioBackend final : public AudioBackend {
public:
    VoiceId Play(const VoiceStart&) override { return ++m_LastVoice; }
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetGain(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void Seek(VoiceId, std::size_t) override {}

private:
    VoiceId m_LastVoice = 0;
};

}  // namespace Engine
