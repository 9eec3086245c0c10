/*
 * Checks coroutine tasks: when they resume, how they change threads, how errors travel and what
 * stops them. A task runs at once up to its first wait, then continues from the scheduler steps
 * that the fixture's Frame calls in a fixed order. Tests write to a log, often with the frame
 * number, so the expected lists state both order and timing. Tasks and routines differ in one
 * respect seen here: disabling the owner stops routines only.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "LogCapture.h"

namespace {

using namespace Engine;
using Log = std::vector<std::string>;

// The name set here turns up in the site text of a logged failure.
struct Owner : Object {
    Owner() { SetName("Spinner"); }
};

// Sets a flag when its coroutine frame is destroyed.
struct FrameProbe {
    bool* destroyed;
    ~FrameProbe() { *destroyed = true; }
};

class TaskTest : public ::testing::Test {
protected:
    // The task steps of one frame, in frame-loop order.
    static void Frame(float dt = 0.1f) {
        // Time moves first, so every later step sees the new frame number. The drain comes before
        // the resume steps, and the end-of-frame step comes last.
        Time::BeginFrame(dt);
        MainThread::Drain();
        TaskScheduler::ResumeNextFrame();
        TaskScheduler::ResumeDelays();
        TaskScheduler::ResumeEndOfFrame();
    }
    EngineTest::LogCapture m_Log;
};

std::string F() { return std::to_string(Time::GetFrameCount()); }

Task<void> Frames(Log* log) {
    log->push_back("start@" + F());
    co_await Tasks::NextFrame();
    log->push_back("next@" + F());
    co_await Tasks::NextFrame();  // resumed in step 6: must wait for the following frame
    log->push_back("next@" + F());
    co_await Tasks::EndOfFrame();
    log->push_back("end@" + F());
    co_await Tasks::EndOfFrame();  // resumed in step 10: next frame's step 10
    log->push_back("end@" + F());
}

TEST_F(TaskTest, NextFrameAndEndOfFrameNeverRepeatWithinAStep) {
    Log log;
    Routine r = Tasks::Run(Frames(&log));
    EXPECT_EQ(log, (Log{"start@0"}));
    for (int i = 0; i < 4; ++i) Frame();
    // Frame 2 holds two entries because the end-of-frame step comes after the next-frame step. The
    // second end-of-frame wait then begins inside that last step and must wait until frame 3.
    EXPECT_EQ(log, (Log{"start@0", "next@1", "next@2", "end@2", "end@3"}));
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

Task<void> Waits(Log* log, float seconds, bool scaled) {
    if (scaled) co_await Tasks::Delay(seconds);
    else co_await Tasks::DelayUnscaled(seconds);
    log->push_back((scaled ? "scaled " : "unscaled ") + std::to_string(seconds) + "@" + F());
}

TEST_F(TaskTest, DelaysCountScaledOrUnscaledTime) {
    Log log;
    Tasks::Run(Waits(&log, 0.5f, true));
    Tasks::Run(Waits(&log, 0.0f, true));  // never in the frame it was asked for
    Tasks::Run(Waits(&log, 0.75f, false));
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    // Steps of 0.25 add up exactly in floating point: the delay of 0.5 is due on frame 2 and 0.75
    // on frame 3. The delay of 0 waits for frame 1.
    EXPECT_EQ(log, (Log{"scaled 0.000000@1", "scaled 0.500000@2", "unscaled 0.750000@3"}));

    log.clear();
    Time::SetTimeScale(0.0f);
    Tasks::Run(Waits(&log, 0.01f, true));
    Tasks::Run(Waits(&log, 0.5f, false));
    for (int i = 0; i < 100; ++i) Frame(0.25f);
    // Four frames have passed, so two more steps of 0.25 reach the 0.5 on frame 6.
    EXPECT_EQ(log, (Log{"unscaled 0.500000@6"}));  // the scaled one never fires at scale 0
    // The one still running is the scaled delay, whose clock stands still.
    EXPECT_EQ(TaskScheduler::RunningCount(), 1u);
}

Task<void> Hop(std::vector<std::thread::id>* ids, std::vector<bool>* onWorker) {
    ids->push_back(std::this_thread::get_id());
    co_await Tasks::SwitchToThreadPool();
    ids->push_back(std::this_thread::get_id());
    onWorker->push_back(ThreadPool::IsWorkerThread());
    co_await Tasks::SwitchToMainThread();
    ids->push_back(std::this_thread::get_id());
}

TEST_F(TaskTest, PoolHopAndBackLandsOnTheMainThread) {
    std::vector<std::thread::id> ids;
    std::vector<bool> onWorker;
    Routine r = Tasks::Run(Hop(&ids, &onWorker));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The way back to this thread needs frames to run, so the loop keeps calling Frame; the
    // deadline turns a lost task into a failed check instead of a hang.
    while (r.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], std::this_thread::get_id());
    EXPECT_NE(ids[1], std::this_thread::get_id());
    EXPECT_EQ(onWorker, (std::vector<bool>{true}));
    EXPECT_EQ(ids[2], std::this_thread::get_id());
}

Task<void> Forever(int* ticks, bool* destroyed) {
    // The loop never ends, so this flag can only be set when the suspended coroutine itself is
    // destroyed.
    FrameProbe probe{destroyed};
    for (;;) {
        ++*ticks;
        co_await Tasks::NextFrame();
    }
}

Task<int> Value(int v) {
    co_await Tasks::NextFrame();
    co_return v * 2;
}

Task<void> AwaitsForever(int* ticks, bool* destroyed, bool* childDestroyed) {
    FrameProbe probe{destroyed};
    co_await Forever(ticks, childDestroyed);
}

TEST_F(TaskTest, OwnedTasksAreKilledWhenTheOwnerIsDestroyed) {
    auto owner = std::make_unique<Owner>();
    int ticks = 0;
    bool destroyed = false, childDestroyed = false;
    Routine r = Tasks::Run(AwaitsForever(&ticks, &destroyed, &childDestroyed), owner.get());
    Frame();
    // One tick came from Run itself and one from the frame.
    EXPECT_EQ(ticks, 2);
    TaskScheduler::OnOwnerDisabled(owner.get());  // disabling stops routines, not tasks
    Frame();
    EXPECT_EQ(ticks, 3);
    TaskScheduler::OnOwnerDestroyed(owner.get());
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(childDestroyed);  // the whole chain goes
    EXPECT_FALSE(r.IsRunning());
    Frame();
    EXPECT_EQ(ticks, 3);

    // An owner deleted without notice is noticed at the next resume.
    int otherTicks = 0;
    bool otherDestroyed = false;
    // The owner object still exists here: OnOwnerDestroyed only told the scheduler to kill its
    // tasks.
    Tasks::Run(Forever(&otherTicks, &otherDestroyed), owner.get());
    owner.reset();
    Frame();
    // The single tick is from Run; the frame found the owner gone and destroyed the task without
    // resuming it.
    EXPECT_EQ(otherTicks, 1);
    EXPECT_TRUE(otherDestroyed);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

// Takes the text by value, so the coroutine keeps its own copy across the wait.
Task<int> Fails(std::string why) {
    co_await Tasks::NextFrame();
    throw std::runtime_error(why);
}

Task<void> Awaiter(Log* log) {
    log->push_back("value " + std::to_string(co_await Value(21)));
    try {
        co_await Fails("no fuel");
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // Outside the try, so the exception leaves the top-level task, where no awaiter can catch it.
    co_await Fails("unhandled");
}

TEST_F(TaskTest, FailureReachesTheAwaiterAndTopLevelFailureIsLogged) {
    Log log;
    Owner owner;
    Tasks::Run(Awaiter(&log), &owner);
    // The awaited tasks need three next-frame waits in a row, so four frames leave one to spare.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(log, (Log{"value 42", "caught no fuel"}));
    ASSERT_EQ(m_Log.CountOf(LogType::Exception), 1u);
    EXPECT_EQ(m_Log.Messages.back().Text, "std::runtime_error: unhandled");
    EXPECT_EQ(m_Log.Messages.back().StackTrace, "at Task of 'Spinner'");
}

Task<void> Segments(Log* log) {
    log->push_back("first");
    co_await Tasks::NextFrame();
    log->push_back("second");
    co_await Tasks::NextFrame();
    log->push_back("third");
}

Task<void> AwaitsRoutine(Log* log, Routine target) {
    // Waits for the routine to end, whether it runs to completion or is stopped.
    co_await target;
    log->push_back("after routine@" + F());
}

TEST_F(TaskTest, RoutineRunsFirstSegmentNowAndStopsOnDisable) {
    Log log;
    Owner owner;
    Routine r = TaskScheduler::StartRoutine(&owner, Segments(&log));
    EXPECT_EQ(log, (Log{"first"}));
    Tasks::Run(AwaitsRoutine(&log, r));
    Frame();
    EXPECT_EQ(log, (Log{"first", "second"}));
    TaskScheduler::OnOwnerDisabled(&owner);
    EXPECT_FALSE(r.IsRunning());
    Frame();
    Frame();
    // The routine was stopped after frame 1, so "third" is never written and the awaiter continues
    // on frame 2.
    EXPECT_EQ(log, (Log{"first", "second", "after routine@2"}));  // stopped: its awaiter goes on

    log.clear();
    Routine done = TaskScheduler::StartRoutine(&owner, Segments(&log));
    Tasks::Run(AwaitsRoutine(&log, done));
    Frame();
    Frame();
    // Started after frame 3: "second" comes on frame 4 and "third" on frame 5, and the awaiter
    // continues in that same frame.
    EXPECT_EQ(log, (Log{"first", "second", "third", "after routine@5"}));  // resumes as it ends

    log.clear();
    TaskScheduler::StartRoutine(&owner, Segments(&log));
    TaskScheduler::StartRoutine(&owner, Segments(&log));
    TaskScheduler::StopAllRoutines(&owner);
    Frame();
    // Both first segments ran inside StartRoutine, before the stop; nothing follows.
    EXPECT_EQ(log, (Log{"first", "first"}));
}

Task<void> Until(Log* log, const bool* flag) {
    co_await Tasks::WaitUntil([flag] { return *flag; });
    log->push_back("flag@" + F());
    // The exception comes out of the co_await itself, so the next line is never reached and the
    // task ends with a logged failure.
    co_await Tasks::WaitUntil([] () -> bool { throw std::logic_error("bad predicate"); });
    log->push_back("unreachable");
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndPassesPredicateFailure) {
    Log log;
    bool flag = false;
    Tasks::Run(Until(&log, &flag));
    Frame();
    flag = true;
    Frame();
    Frame();
    // The check on frame 1 still saw false; the flag was set before frame 2.
    EXPECT_EQ(log, (Log{"flag@2"}));
    ASSERT_EQ(m_Log.CountOf(LogType::Exception), 1u);
    EXPECT_EQ(m_Log.Messages.back().Text, "std::logic_error: bad predicate");
}

Task<void> StuckOnPool(std::atomic<bool>* release, std::atomic<bool>* onPool, Log* log) {
    co_await Tasks::SwitchToThreadPool();
    // Tells the test that the task is now on a worker, where it spins until released.
    onPool->store(true);
    while (!release->load()) std::this_thread::yield();
    co_await Tasks::SwitchToMainThread();
    log->push_back("back on the frame loop");
}

TEST_F(TaskTest, TaskKilledDuringPoolSegmentNeverComesBack) {
    Log log;
    std::atomic<bool> release{false}, onPool{false};
    auto owner = std::make_unique<Owner>();
    Routine r = Tasks::Run(StuckOnPool(&release, &onPool, &log), owner.get());
    while (!onPool.load()) std::this_thread::yield();
    // The kill arrives while the worker is still inside the coroutine; only afterwards is the
    // worker let go.
    TaskScheduler::OnOwnerDestroyed(owner.get());
    owner.reset();
    release.store(true);
    // Waits until the worker has left the coroutine, which uses locals of this test.
    ThreadPool::WaitIdle();
    // These frames would run the switch back to the main thread if it were still honoured.
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

}  // namespace
