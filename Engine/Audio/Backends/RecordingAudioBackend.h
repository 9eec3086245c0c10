#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace Engine {

// A backend for tests: mixes nothing, records every call as a line and keeps each voice's
// state. Lines: "play <clip> at <frame> loop <0|1> gain <g>", "stop <clip>", "pause <clip>",
// "resume <clip>", "gain <clip> <g>", "loop <clip> <0|1>", "seek <clip> <frame>" (gains with
// two decimals). Calls on unknown or stopped voices are not recorded.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::string ClipName;
        std::size_t StartFrame = 0;
        bool Loop = false;
        float Gain = 1.0f;
        bool Paused = false;
        bool Stopped = false;
    };

    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, std::size_t frame) override;
    bool IsAudible() const override { return true; }

    const std::vector<std::string>& Calls() const { return m_Calls; }
    std::vector<std::string> TakeCalls();
    // Voices not stopped yet, oldest first.
    std::vector<Voice> LiveVoices() const;
    const Voice* Find(VoiceId voice) const;

private:
    Voice* Live(VoiceId voice);

    std::map<VoiceId, Voice> m_Voices;
    std::vector<std::string> m_Calls;
    VoiceId m_LastVoice = 0;
};

}  // namespace Engine
