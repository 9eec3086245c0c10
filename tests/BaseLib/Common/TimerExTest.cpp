/*
 * Runs timers on real time and checks when, where and how often their actions run. Actions run on
 * another thread, so the tests share state through atomics or a mutex and poll for the outcome
 * instead of sleeping for a guessed time. Only the tests that expect no call sleep for a fixed
 * time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BaseLib/Common/TimerEx.h"

namespace {

using namespace std::chrono_literals;
using Vunel::BaseLib::Common::TimerEx;

std::atomic<int> g_PlainCalls{0};
void PlainAction() { ++g_PlainCalls; }

// Waits (really) until pred holds or a generous limit passes.
template <class P>
bool WaitFor(P pred) {
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(1ms))
        if (pred()) return true;
    // A last look after the limit, so a state reached during the final sleep still counts.
    return pred();
}

TEST(TimerEx, RunsActionsOnceInOrderOnAWorkerAfterTheInterval) {
    g_PlainCalls = 0;
    std::mutex lock;
    std::vector<int> order;
    std::thread::id ranOn;
    const auto start = std::chrono::steady_clock::now();
    // Five entries give three runs: the null is skipped and the repeated PlainAction joins once.
    auto timer = TimerEx::Create(50, {[&] {
                                          std::lock_guard g(lock);
                                          order.push_back(1);
                                          ranOn = std::this_thread::get_id();
                                      },
                                      PlainAction, nullptr, PlainAction,  // same function joins once
                                      [&] {
                                          std::lock_guard g(lock);
                                          order.push_back(2);
                                      }});
    EXPECT_TRUE(timer->IsRunning());
    ASSERT_TRUE(WaitFor([&] { return !timer->IsRunning(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    std::lock_guard g(lock);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(g_PlainCalls, 1);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(TimerEx, StopOrDestructionBeforeTheIntervalPreventsTheRun) {
    std::atomic<int> calls{0};
    auto stopped = TimerEx::Create(30, {[&] { ++calls; }});
    stopped->Stop();
    EXPECT_FALSE(stopped->IsRunning());
    // The returned owner is a temporary, so the timer dies at the end of this statement, before
    // its 30 ms are over.
    TimerEx::Create(30, {[&] { ++calls; }});  // dropped at once
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(calls, 0);
    stopped->Stop();  // again: nothing
}

TEST(TimerEx, NonPositiveOrInvalidTimeNeverRuns) {
    std::atomic<int> calls{0};
    // NAN needs its own case because every ordered comparison with it is false, so a test for time
    // <= 0 lets it through.
    for (float time : {0.0f, -5.0f, NAN, 3e9f}) {
        auto timer = TimerEx::Create(time, {[&] { ++calls; }});
        EXPECT_FALSE(timer->IsRunning()) << time;
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls, 0);
}

TEST(TimerEx, ActionMayStopOrDestroyItsOwnTimerAndAThrowIsContained) {
    std::unique_ptr<TimerEx> timer;
    std::atomic<bool> ran{false};
    std::mutex lock;
    {
        // Without the lock the action could run before the assignment and call Stop through a null
        // pointer.
        std::lock_guard g(lock);  // the action waits until `timer` is assigned
        timer = TimerEx::Create(5, {[&] {
                                        {
                                            // Released before ran is set, because the test may
                                            // then return and destroy the mutex.
                                            std::lock_guard inner(lock);
                                            timer->Stop();
                                            // The timer is destroyed from within its own action,
                                            // so its destructor must not wait for that action to
                                            // end.
                                            timer.reset();
                                        }
                                        ran = true;  // last touch of this test's locals
                                    }});
    }
    ASSERT_TRUE(WaitFor([&] { return ran.load(); }));

    std::atomic<int> after{0};
    // An exception that left the worker thread would end the process. Here it ends the run and the
    // timer stops running.
    auto throwing = TimerEx::Create(5, {[] { throw std::runtime_error("boom"); }, [&] { ++after; }});
    ASSERT_TRUE(WaitFor([&] { return !throwing->IsRunning(); }));
    EXPECT_EQ(after, 0);  // the run ends at the throwing action
}

}  // namespace
