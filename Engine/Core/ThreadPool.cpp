/*
 * Runs queued jobs in the background on threads started by the first job. One mutex guards the
 * queue, the thread list and the counters; one condition variable tells workers of new work, the
 * other tells WaitIdle that the pool is empty and quiet. A worker takes a job under the lock but
 * runs it with the lock released, so a job may queue further jobs.
 */
#include "Engine/Core/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

thread_local bool t_IsWorker = false;

int DefaultWorkerCount() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 2;
    // 16 becomes 4.
    return std::clamp(hardware, 2, 4);
}

class Pool {
public:
    ~Pool() { Shutdown(); }

    void Run(std::function<void()> job) {
        {
            std::lock_guard guard(m_Lock);
            // New workers block on the lock held here, so they first look at the queue once the
            // job is in it.
            if (m_Workers.empty()) Start();
            m_Jobs.push_back(std::move(job));
        }
        m_WorkReady.notify_one();
    }

    void WaitIdle() {
        std::unique_lock guard(m_Lock);
        // A job must not call this: it is itself counted in m_Running, so the wait would not end.
        m_Idle.wait(guard, [&] { return m_Jobs.empty() && m_Running == 0; });
    }

    void Shutdown() {
        std::vector<std::thread> workers;
        {
            std::lock_guard guard(m_Lock);
            m_Stopping = true;
            // Taking the threads out lets the joins run without the lock, which workers need to
            // drain the queue, and leaves the list empty so a later Run starts new ones.
            workers.swap(m_Workers);
        }
        m_WorkReady.notify_all();
        for (std::thread& w : workers) {
            // A job that shuts the pool down cannot join itself.
            if (w.get_id() == std::this_thread::get_id()) w.detach();
            else w.join();
        }
        std::lock_guard guard(m_Lock);
        m_Stopping = false;
    }

    void SetWorkerCount(int count) {
        std::lock_guard guard(m_Lock);
        m_Count = std::max(1, count);
    }
    int GetWorkerCount() {
        std::lock_guard guard(m_Lock);
        return m_Count;
    }

    // Idle, and at the default size again.
    void Reset() {
        WaitIdle();
        bool resized = false;
        {
            std::lock_guard guard(m_Lock);
            resized = m_Count != DefaultWorkerCount();
            m_Count = DefaultWorkerCount();
        }
        // Run starts threads only when the list is empty, so a changed size needs the old workers
        // gone.
        if (resized) Shutdown();
    }

private:
    void Start() {
        for (int i = 0; i < m_Count; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
    }

    void WorkerLoop() {
        t_IsWorker = true;
        std::unique_lock guard(m_Lock);
        for (;;) {
            m_WorkReady.wait(guard, [&] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Jobs.empty()) return;  // stopping, and nothing left to run
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            // Counted under the same lock as the pop, so WaitIdle can't see an empty queue while
            // this job is taken but uncounted.
            ++m_Running;
            guard.unlock();
            CatchAndLog("ThreadPool job", job);
            job = nullptr;  // release captures outside the lock
            guard.lock();
            --m_Running;
            if (m_Jobs.empty() && m_Running == 0) m_Idle.notify_all();
        }
    }

    std::mutex m_Lock;
    std::condition_variable m_WorkReady;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    std::vector<std::thread> m_Workers;
    int m_Running = 0;
    int m_Count = DefaultWorkerCount();
    bool m_Stopping = false;
};

Pool& GetPool() {
    static Pool pool;
    return pool;
}
const StateReset c_Reset{ResetStage::Threads, [] { GetPool().Reset(); }};

}  // namespace

void ThreadPool::Run(std::function<void()> job) {
    if (job) GetPool().Run(std::move(job));
}
void ThreadPool::WaitIdle() { GetPool().WaitIdle(); }
void ThreadPool::Shutdown() { GetPool().Shutdown(); }
void ThreadPool::SetWorkerCount(int count) { GetPool().SetWorkerCount(count); }
int ThreadPool::GetWorkerCount() { return GetPool().GetWorkerCount(); }
bool ThreadPool::IsWorkerThread() { return t_IsWorker; }

}  // namespace Engine
