#pragma once

#include <condition_variable>
#include <functional>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Vunel::BaseLib::Common {

// A one-shot timer on real (wall-clock) time: after `time` MILLISECONDS its actions run once, in
// the order given, on a worker thread of its own, whatever the game's time scale or pause. The
// actions must not touch scene objects. A time of 0 or less (or NaN, or beyond 2^31 - 1 ms) runs
// nothing.
//
// Ownership: the timer lives as long as the returned pointer. Destroying it stops it like Stop
// and waits for an action already running to return, so nothing outlives its owner (destroyed
// from one of its own actions, the worker finishes that run on its own).
class TimerEx {
public:
    using Action = std::function<void()>;

    // Empty actions are skipped; an action wrapping the same plain function as one already
    // added joins only once (other callables have no identity and are all kept).
    static std::unique_ptr<TimerEx> Create(float time, std::vector<Action> elapseds = {});

    // Any thread, one at a time. Before the interval has passed: the actions never run. While they run: waits
    // for them to finish (unless called from one of them). Afterwards: nothing.
    void Stop();
    // The timer is waiting or its actions are running (the system timer is alive).
    bool IsRunning() const;

    ~TimerEx();
    TimerEx(const TimerEx&) = delete;
    TimerEx& operator=(const TimerEx&) = delete;

private:
    // Shared with the worker, so a timer destroyed by its own action stays valid to the end.
    struct State {
        std::vector<Action> Elapsed;
        std::mutex Lock;
        std::condition_variable Wake;
        bool Cancelled = false;
        bool Running = false;  // the system timer is alive
    };

    TimerEx() = default;
    static void Run(std::shared_ptr<State> state, std::chrono::steady_clock::time_point due);

    std::shared_ptr<State> m_State = std::make_shared<State>();
    std::thread s_Timer;
};

}  // namespace Vunel::BaseLib::Common
