#pragma once

// Runs the frame-loop side of network callbacks until a condition holds or a deadline passes.

#include "Engine/Core/MainThread.h"

#include <chrono>
#include <thread>

namespace TestSupport {

template<class Predicate>
bool PumpUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Engine::MainThread::Drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Lets queued callbacks (that should not exist) show up.
inline void PumpFor(std::chrono::milliseconds duration)
{
    PumpUntil([] { return false; }, duration);
}

} // namespace TestSupport
