#pragma once

#include <functional>

namespace Engine {

// A fixed set of worker threads for background jobs (file writes, parsing, task hops).
// Workers start on the first Run; each job runs behind CatchAndLog, so a throwing job is
// reported, never fatal. Jobs must not touch Objects: results go back through MainThread::Post.
class ThreadPool {
public:
    // Any thread.
    static void Run(std::function<void()> job);
    // Blocks until every queued job has finished and no job is running.
    static void WaitIdle();
    // Runs the jobs already queued, then joins the workers; a later Run starts them again.
    // Called at application exit (and from the pool's static destructor), and by tests as a reset.
    static void Shutdown();

    // Takes effect at the next start. Default: hardware threads, clamped to [2, 4].
    static void SetWorkerCount(int count);
    static int GetWorkerCount();
    static bool IsWorkerThread();
};

}  // namespace Engine
