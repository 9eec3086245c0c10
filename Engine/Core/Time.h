#pragma once

#include <cstdint>

namespace Engine {

// Frame time as game code sees it. The frame loop calls BeginFrame once per frame with the real
// (or, headless, the fixed) elapsed seconds; everything else only reads. Frame-loop thread only.
//
// The elapsed time is clamped to the maximum delta (1/3 s) before the scale is applied, so a hitch
// or a debugger pause never makes the game jump; unscaled time is clamped the same way. The frame
// count is the number of frames begun: 0 before the first frame, 1 during it.
class Time {
public:
    static void BeginFrame(float unscaledDelta);

    static float GetDeltaTime();
    static float GetUnscaledDeltaTime();
    static float GetTime();
    static float GetUnscaledTime();
    // Full-precision clocks for schedulers that compare due times over long runs.
    static double GetTimeAsDouble();
    static double GetUnscaledTimeAsDouble();

    static float GetTimeScale();
    // Negative scales are taken as 0 (nothing runs backwards).
    static void SetTimeScale(float scale);

    static std::int64_t GetFrameCount();
    // Exponentially smoothed scaled delta; equal to the delta on the first frame.
    static float GetSmoothDeltaTime();
    static float GetMaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace Engine
