/*
 * Exercises the two ways of moving work between threads: posting actions to the frame loop and
 * running jobs on the pool. Posted actions wait for Drain, whichever thread posted them, and pool
 * jobs run on workers until WaitIdle or Shutdown has seen them finish. A throw in either kind of
 * work becomes one logged exception and does not stop the work queued behind it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/ThreadPool.h"
#include "LogCapture.h"

namespace {

using Engine::MainThread;
using Engine::ThreadPool;

TEST(MainThread, DrainRunsPostsInOrderOnTheFrameLoop) {
    EngineTest::LogCapture log;
    std::vector<int> ran;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::IsMainThread());
        for (int i = 0; i < 3; ++i) MainThread::Post([&ran, i] {
            EXPECT_TRUE(MainThread::IsMainThread());
            ran.push_back(i);
        });
        // Sits between the other posts to show that a failure does not end the drain: 99 still
        // runs after it.
        MainThread::Post([] { throw std::runtime_error("posted action failed"); });
        MainThread::Post([&ran] {
            ran.push_back(99);
            MainThread::Post([&ran] { ran.push_back(100); });  // waits for the next drain
        });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
    EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 1u);
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99, 100}));
}

TEST(ThreadPool, RunsJobsOnWorkersAndRestartsAfterShutdown) {
    EngineTest::LogCapture log;
    ThreadPool::Shutdown();  // the count applies from the next start
    ThreadPool::SetWorkerCount(3);
    std::mutex lock;
    std::set<std::thread::id> ids;
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) {
        ThreadPool::Run([&] {
            EXPECT_TRUE(ThreadPool::IsWorkerThread());
            // Several workers insert into the set at once, so it needs the lock.
            std::lock_guard guard(lock);
            ids.insert(std::this_thread::get_id());
            ++done;
        });
    }
    ThreadPool::Run([] { throw std::logic_error("job failed"); });
    ThreadPool::WaitIdle();
    EXPECT_EQ(done.load(), 50);
    // An upper bound only, since a fast worker may take jobs before another gets any.
    EXPECT_LE(ids.size(), 3u);
    EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
    EXPECT_FALSE(ThreadPool::IsWorkerThread());
    // The failed job logged on a worker, so its message is delivered by this drain.
    MainThread::Drain();
    EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 1u);

    ThreadPool::Run([&] { ++done; });  // queued work finishes before the join
    ThreadPool::Shutdown();
    EXPECT_EQ(done.load(), 51);
    // No explicit start is needed: running a job after a shutdown brings the pool back up.
    ThreadPool::Run([&] { ++done; });
    ThreadPool::WaitIdle();
    EXPECT_EQ(done.load(), 52);
    ThreadPool::Shutdown();
    ThreadPool::SetWorkerCount(4);
}

}  // namespace
