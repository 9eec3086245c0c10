// Audio backend for tests: plays nothing and records every call (RecordingAudioBackend.h).
// Depends on nothing.
#include "Engine/Audio/Backends/RecordingAudioBackend.h"

#include <cstdio>

namespace Engine {

namespace {
// Every voice call becomes a change to the voice's entry in m_Voices and a text line in m_Calls,
// so a test can check the present state or the exact order of calls. Play makes the entry under a
// fresh id, and the later voice calls reach it through Live, which turns calls on unknown or
// stopped ids into no-ops. Stopped entries stay in the map: Find still returns them, while
// LiveVoices leaves them out.
std::string Gain(float gain) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(gain));
    return text;
}
}  // namespace

VoiceId RecordingAudioBackend::Play(const VoiceStart& start) {
    // Incremented before use, so the first id is 1 and never equals the 0 that a source's voice
    // field starts with.
    const VoiceId id = ++m_LastVoice;
    m_Voices[id] = Voice{start.ClipName, start.StartFrame, start.Loop, start.Gain, false, false};
    m_Calls.push_back("play " + start.ClipName + " at " + std::to_string(start.StartFrame) + " loop " +
                      (start.Loop ? "1" : "0") + " gain " + Gain(start.Gain));
    return id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Live(VoiceId voice) {
    auto it = m_Voices.find(voice);
    return it == m_Voices.end() || it->second.Stopped ? nullptr : &it->second;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Live(voice)) {
        v->Stopped = true;
        m_Calls.push_back("stop " + v->ClipName);
    }
}

void RecordingAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Live(voice)) {
        v->Paused = true;
        m_Calls.push_back("pause " + v->ClipName);
    }
}

void RecordingAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Live(voice)) {
        v->Paused = false;
        m_Calls.push_back("resume " + v->ClipName);
    }
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Live(voice)) {
        v->Gain = gain;
        m_Calls.push_back("gain " + v->ClipName + " " + Gain(gain));
    }
}

void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Live(voice)) {
        v->Loop = loop;
        m_Calls.push_back("loop " + v->ClipName + (loop ? " 1" : " 0"));
    }
}

void RecordingAudioBackend::Seek(VoiceId voice, std::size_t frame) {
    if (Voice* v = Live(voice)) {
        // Overwrites the frame Play stored, so after a seek StartFrame holds the latest target.
        v->StartFrame = frame;
        m_Calls.push_back("seek " + v->ClipName + " " + std::to_string(frame));
    }
}

std::vector<std::string> RecordingAudioBackend::TakeCalls() {
    std::vector<std::string> out = std::move(m_Calls);
    // A moved-from vector has no guaranteed content; clearing it makes the next recording start
    // empty.
    m_Calls.clear();
    return out;
}

std::vector<RecordingAudioBackend::Voice> RecordingAudioBackend::LiveVoices() const {
    std::vector<Voice> out;
    // The map iterates by ascending id and ids count up, which gives the oldest-first order.
    for (const auto& [id, v] : m_Voices)
        if (!v.Stopped) out.push_back(v);
    return out;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) const {
    auto it = m_Voices.find(voice);
    return it == m_Voices.end() ? nullptr : &it->second;
}

}  // namespace Engine
