/*
 * Keeps the frame clock in one static state that BeginFrame advances and the getters read. Two
 * running totals, one scaled and one not, are fed from the same clamped delta. A changed scale or
 * maximum takes effect at the next BeginFrame.
 */
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;
constexpr float kSmoothing = 0.2f;

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    std::int64_t frameCount = 0;
    float smoothDelta = 0.0f;
    float maximumDelta = kDefaultMaximumDelta;
};

TimeState s_Time;
const StateReset c_Reset{ResetStage::Core, [] { s_Time = TimeState{}; }};

}  // namespace

void Time::BeginFrame(float unscaledDelta) {
    TimeState& t = s_Time;
    // A NaN would pass through std::clamp, so non-finite input is turned into 0 first. With the
    // default maximum, 0.5 s becomes 1/3 s.
    float clamped = std::isfinite(unscaledDelta) ? std::clamp(unscaledDelta, 0.0f, t.maximumDelta) : 0.0f;
    t.unscaledDelta = clamped;
    t.delta = clamped * t.scale;
    t.time += t.delta;
    t.unscaledTime += clamped;
    // The first frame seeds the average; later ones move it a fifth of the way, so 0.010 with a
    // delta of 0.020 gives 0.012.
    t.smoothDelta = t.frameCount == 0 ? t.delta : t.smoothDelta + (t.delta - t.smoothDelta) * kSmoothing;
    ++t.frameCount;
}

float Time::GetDeltaTime() { return s_Time.delta; }
float Time::GetUnscaledDeltaTime() { return s_Time.unscaledDelta; }
float Time::GetTime() { return static_cast<float>(s_Time.time); }
float Time::GetUnscaledTime() { return static_cast<float>(s_Time.unscaledTime); }
double Time::GetTimeAsDouble() { return s_Time.time; }
double Time::GetUnscaledTimeAsDouble() { return s_Time.unscaledTime; }
float Time::GetTimeScale() { return s_Time.scale; }

void Time::SetTimeScale(float scale) {
    // NaN and infinity also stop scaled time.
    s_Time.scale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

std::int64_t Time::GetFrameCount() { return s_Time.frameCount; }
float Time::GetSmoothDeltaTime() { return s_Time.smoothDelta; }
float Time::GetMaximumDeltaTime() { return s_Time.maximumDelta; }

void Time::SetMaximumDeltaTime(float seconds) {
    // Unusable values leave the earlier maximum in force.
    if (std::isfinite(seconds) && seconds > 0.0f) s_Time.maximumDelta = seconds;
}

}  // namespace Engine
