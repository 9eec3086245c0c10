#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {

// The pending Behaviour::Invoke calls, fired by the frame loop (step 5) on scaled time.
// A call is due when scaled time has reached its due time AND has moved since it was scheduled
// (or last fired): so a delay of 0 waits for a later frame, a repeating call fires at most once
// per frame, and at time scale 0 nothing fires. Due calls fire by due time, then scheduling
// order. Calls may schedule and cancel freely while firing.
class InvokeScheduler {
public:
    void Schedule(Behaviour* owner, Behaviour::Method method, float delay, float rate, bool repeating);
    // method null: every call of owner.
    void Cancel(const Behaviour* owner, Behaviour::Method method);
    bool IsPending(const Behaviour* owner, Behaviour::Method method) const;
    void Tick();
    void Clear();
    std::size_t Count() const { return m_Calls.size(); }

private:
    struct Call {
        Ref<Behaviour> owner;
        Behaviour::Method method;
        double due;
        double lastTime;  // scaled time when scheduled or last fired
        float rate;
        bool repeating;
        bool live;
        std::uint64_t sequence;
    };
    static bool Matches(const Call& call, const Behaviour* owner, Behaviour::Method method);

    std::vector<Call> m_Calls;
    std::vector<std::size_t> m_Due;
    std::uint64_t m_NextSequence = 0;
    bool m_Ticking = false;
};

}  // namespace Engine
