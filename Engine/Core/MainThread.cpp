#include "Engine/Core/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

struct Inbox {
    std::mutex lock;
    std::vector<std::function<void()>> actions;
};

// Never destroyed: workers may post while static destructors run at exit.
Inbox& GetInbox() {
    static Inbox* inbox = new Inbox;
    return *inbox;
}

std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

// Binds during static initialisation, which runs on the thread that starts the process.
const bool s_BoundAtStart = (MainId(), true);

// Nothing posted left, and bound to the thread that resets, which is the frame loop's.
const StateReset c_Reset{ResetStage::Core, [] {
    MainThread::DiscardPending();
    MainThread::BindToCurrentThread();
}};

}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    Inbox& inbox = GetInbox();
    std::lock_guard guard(inbox.lock);
    inbox.actions.push_back(std::move(action));
}

void MainThread::Drain() {
    LogStream::Flush();
    std::vector<std::function<void()>> batch;
    {
        Inbox& inbox = GetInbox();
        std::lock_guard guard(inbox.lock);
        batch.swap(inbox.actions);
    }
    for (auto& action : batch) CatchAndLog("MainThread.Post action", action);
}

std::size_t MainThread::PendingCount() {
    Inbox& inbox = GetInbox();
    std::lock_guard guard(inbox.lock);
    return inbox.actions.size();
}

void MainThread::DiscardPending() {
    std::vector<std::function<void()>> dropped;
    Inbox& inbox = GetInbox();
    {
        std::lock_guard guard(inbox.lock);
        dropped.swap(inbox.actions);
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == MainId().load(std::memory_order_relaxed); }
std::thread::id MainThread::GetId() { return MainId().load(); }
void MainThread::BindToCurrentThread() { MainId().store(std::this_thread::get_id()); }

}  // namespace Engine
