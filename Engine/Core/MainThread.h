#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace Engine {

// The frame-loop thread and its inbox. Workers Post actions; the frame loop runs them in Drain
// (frame step 2), in posting order, each behind CatchAndLog. Actions posted while Drain runs wait
// for the next Drain, so an action that re-posts itself runs once per frame, not forever.
class MainThread {
public:
    static void Post(std::function<void()> action);
    // Frame-loop thread: first delivers queued log messages (LogStream::Flush), then runs the
    // actions posted before this call.
    static void Drain();
    static std::size_t PendingCount();
    static void DiscardPending();  // tests

    // The frame-loop thread is the one that started the process unless rebound.
    static bool IsMainThread();
    static std::thread::id GetId();
    static void BindToCurrentThread();
};

}  // namespace Engine
