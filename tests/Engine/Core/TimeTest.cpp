/*
 * Feeds hand-picked deltas to the static Time clock and a fixed UTC instant to a manual wall
 * clock, so nearly every expected value is exact. A frame begins with the delta passed to
 * BeginFrame, which is limited, scaled and added to the running totals the getters report. Those
 * totals and the scale are shared by the whole process, so ResetProcessState has to come between
 * cases that must not see each other. The last test also swaps the process-wide current clock and
 * puts it back.
 */
#include <gtest/gtest.h>

#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"

namespace {

using Engine::Time;

class TimeTest : public ::testing::Test {};

// The row with scale 2 and input 1 tells the order apart: limiting first gives 1/3 and then 2/3,
// while scaling first would give 2 and then 1/3. A scaled delta may therefore exceed the maximum.
TEST_F(TimeTest, ScaleAndMaximumDeltaApplyInOrder) {
    struct Case {
        float scale, input, delta, unscaled;
    } cases[] = {
        {1.0f, 0.016f, 0.016f, 0.016f},
        {2.0f, 0.1f, 0.2f, 0.1f},
        {0.0f, 0.1f, 0.0f, 0.1f},
        {1.0f, 5.0f, 1.0f / 3.0f, 1.0f / 3.0f},     // hitch clamped before scaling
        {2.0f, 1.0f, 2.0f / 3.0f, 1.0f / 3.0f},
        {1.0f, -1.0f, 0.0f, 0.0f},                  // clocks never run backwards
        {-3.0f, 0.1f, 0.0f, 0.1f},                  // negative scale reads as 0
    };
    for (const Case& c : cases) {
        // The totals below equal one frame's delta only because each case starts at zero; without
        // this the second row would read 0.216 instead of 0.2.
        Engine::ResetProcessState();
        Time::SetTimeScale(c.scale);
        Time::BeginFrame(c.input);
        EXPECT_FLOAT_EQ(Time::GetDeltaTime(), c.delta) << c.scale << " " << c.input;
        EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), c.unscaled) << c.scale << " " << c.input;
        EXPECT_FLOAT_EQ(Time::GetTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), c.unscaled);
    }
}

TEST_F(TimeTest, AccumulatesFramesAndSmoothsDelta) {
    EXPECT_EQ(Time::GetFrameCount(), 0);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::GetFrameCount(), 1);
    // The first frame is taken as it is, not eased up from zero.
    EXPECT_FLOAT_EQ(Time::GetSmoothDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 0.1f);  // scale 0 freezes game time only
    EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), 0.2f);
    // A frozen frame pulls the smoothed value from 0.1 towards 0 without reaching it; the bounds
    // leave the blend weight open.
    EXPECT_GT(Time::GetSmoothDeltaTime(), 0.0f);
    EXPECT_LT(Time::GetSmoothDeltaTime(), 0.1f);
    EXPECT_EQ(Time::GetFrameCount(), 2);

    Engine::ResetProcessState();
    EXPECT_EQ(Time::GetFrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::GetMaximumDeltaTime(), 1.0f / 3.0f);
}

TEST(WallClock, ManualClockGivesLocalCalendarWithOffset) {
    using namespace std::chrono;
    Engine::ManualWallClock clock;
    // 23:30 plus two hours is 01:30 the next day, and 2024 being a leap year makes 29 February
    // valid and 1 March its successor.
    clock.SetUtcNow(sys_days{year{2024} / 2 / 29} + hours{23} + minutes{30} + milliseconds{250});
    clock.SetUtcOffsetSeconds(2 * 3600);  // crosses midnight into March
    Engine::LocalDateTime local = clock.LocalNow();
    EXPECT_EQ(local.Year, 2024);
    EXPECT_EQ(local.Month, 3);
    EXPECT_EQ(local.Day, 1);
    EXPECT_EQ(local.Hour, 1);
    EXPECT_EQ(local.Minute, 30);
    EXPECT_EQ(local.Millisecond, 250);
    EXPECT_EQ(local.DayOfWeek, 5);  // Friday
    EXPECT_EQ(local.UtcOffsetSeconds, 7200);

    const double before = clock.MonotonicSeconds();
    clock.Advance(seconds{90});
    // Advance moves both readings: the monotonic one by 90 s, the calendar from 01:30:00.250 to
    // 01:31:30.250.
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds() - before, 90.0);
    EXPECT_EQ(clock.LocalNow().Minute, 31);

    Engine::WallClock::SetCurrent(&clock);
    EXPECT_EQ(&Engine::WallClock::Current(), &clock);
    // Current hands out a reference to the installed clock, so this local one must be taken out
    // before it goes out of scope.
    Engine::WallClock::SetCurrent(nullptr);
    EXPECT_NE(&Engine::WallClock::Current(), &clock);
    EXPECT_GT(Engine::WallClock::Current().LocalNow().Year, 2000);
}

}  // namespace
