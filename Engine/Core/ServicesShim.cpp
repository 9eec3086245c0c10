/*
 * Keeps one process-wide frame clock and turns log calls into events for registered handlers.
 * BeginFrame advances the clock, and the getters return what was last stored, so delta and time
 * hold steady between frames unless Reset runs.
 */
#include "Engine/Core/ServicesShim.h"

#include <algorithm>

namespace Engine {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0;
    std::int64_t frames = 0;
} g_Time;
}  // namespace

LogStream::Ev LogStream::MessageReceived;

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::min(unscaledDelta, 1.0f / 3.0f);
    g_Time.unscaledDelta = unscaledDelta;
    g_Time.delta = unscaledDelta * g_Time.scale;
    g_Time.time += g_Time.delta;
    ++g_Time.frames;
}
void Time::Reset() { g_Time = TimeState{}; }
float Time::GetDeltaTime() { return g_Time.delta; }
float Time::GetUnscaledDeltaTime() { return g_Time.unscaledDelta; }
float Time::GetTime() { return static_cast<float>(g_Time.time); }
double Time::GetTimeAsDouble() { return g_Time.time; }
float Time::GetTimeScale() { return g_Time.scale; }
// Takes effect on delta at the next BeginFrame; negative input becomes 0.
void Time::SetTimeScale(float scale) { g_Time.scale = std::max(scale, 0.0f); }
std::int64_t Time::GetFrameCount() { return g_Time.frames; }

void Debug::Log(std::string_view msg) { LogStream::MessageReceived.Raise(std::string(msg), "", LogType::Log); }
void Debug::LogWarning(std::string_view msg) { LogStream::MessageReceived.Raise(std::string(msg), "", LogType::Warning); }
void Debug::LogError(std::string_view msg) { LogStream::MessageReceived.Raise(std::string(msg), "", LogType::Error); }
void Debug::LogException(const std::exception& e, std::string_view site) {
    LogStream::MessageReceived.Raise(e.what(), "at " + std::string(site), LogType::Exception);
}

}  // namespace Engine
