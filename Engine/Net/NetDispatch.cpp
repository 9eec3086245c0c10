/*
 * Keeps a mutex-guarded queue of actions that Post fills and Drain runs in the order posted.
 */
#include "Engine/Net/NetDispatch.h"

#include <deque>
#include <mutex>

namespace Engine::NetDispatch {

namespace {
std::mutex s_Mutex;
std::deque<std::function<void()>> s_Queue;
} // namespace

void Post(std::function<void()> action)
{
    std::lock_guard lock(s_Mutex);
    s_Queue.push_back(std::move(action));
}

void Drain()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(s_Mutex);
        // Swapping the queue out lets actions run without the lock, so one may call Post; its
        // action waits for the next Drain.
        batch.swap(s_Queue);
    }
    for (auto& action : batch)
        action();
}

} // namespace Engine::NetDispatch
