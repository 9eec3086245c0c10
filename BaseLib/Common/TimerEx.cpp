#include "BaseLib/Common/TimerEx.h"

#include "Engine/Core/Guard.h"

namespace Vunel::BaseLib::Common {

namespace {
// Joins Elapsed unless it wraps the same plain function as an action already there.
void AddElapsed(std::vector<TimerEx::Action>& elapsed, TimerEx::Action action) {
    if (!action) return;
    if (auto* function = action.target<void (*)()>()) {
        for (const TimerEx::Action& added : elapsed) {
            auto* other = added.target<void (*)()>();
            if (other && *other == *function) return;
        }
    }
    elapsed.push_back(std::move(action));
}
}  // namespace

std::unique_ptr<TimerEx> TimerEx::Create(float time, std::vector<Action> elapseds) {
    std::unique_ptr<TimerEx> timer(new TimerEx());
    for (Action& action : elapseds) AddElapsed(timer->m_State->Elapsed, std::move(action));
    // The longest interval a system timer accepts; beyond it (and for NaN) creation fails: no run.
    if (!(time > 0.0f) || time > 2147483647.0f) return timer;

    // Real time by design: this timer ignores the game clock, so it waits on the steady clock.
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(time));
    timer->m_State->Running = true;
    try {
        timer->s_Timer = std::thread(&TimerEx::Run, timer->m_State, due);
    } catch (...) {
        timer->m_State->Running = false;  // a timer that cannot start is released without running
    }
    return timer;
}

void TimerEx::Run(std::shared_ptr<State> state, std::chrono::steady_clock::time_point due) {
    {
        std::unique_lock lock(state->Lock);
        if (state->Wake.wait_until(lock, due, [&] { return state->Cancelled; })) {
            state->Running = false;
            return;
        }
    }
    // Outside the lock, so an action may call Stop or IsRunning. A throwing action ends the run
    // (the later ones are skipped) and is reported; it must not take the process down.
    Engine::CatchAndLog("TimerEx.Elapsed", [&] {
        for (const Action& action : state->Elapsed) action();
    });
    std::lock_guard lock(state->Lock);
    state->Running = false;
}

void TimerEx::Stop() {
    {
        std::lock_guard lock(m_State->Lock);
        m_State->Cancelled = true;
    }
    m_State->Wake.notify_all();
    if (s_Timer.joinable() && s_Timer.get_id() != std::this_thread::get_id()) s_Timer.join();
}

bool TimerEx::IsRunning() const {
    std::lock_guard lock(m_State->Lock);
    return m_State->Running;
}

TimerEx::~TimerEx() {
    Stop();
    if (s_Timer.joinable()) s_Timer.detach();  // destroyed from its own action
}

}  // namespace Vunel::BaseLib::Common
