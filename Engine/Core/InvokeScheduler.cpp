/*
 * Keeps the delayed and repeating method calls of behaviours and fires those that are due.
 * Schedule appends to one vector; Tick first collects the indices of the due calls, sorts them,
 * then runs them one by one. Because a running call may schedule or cancel others, cancelled
 * entries are only marked dead during a tick and are erased when it ends.
 */
#include "Engine/Core/InvokeScheduler.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/HookCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

bool InvokeScheduler::Matches(const Call& call, const Behaviour* owner, Behaviour::Method method) {
    return call.live && call.owner.Get() == owner && (method == nullptr || call.method == method);
}

void InvokeScheduler::Schedule(Behaviour* owner, Behaviour::Method method, float delay, float rate,
                               bool repeating) {
    if (!owner || !method) return;
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (repeating && !(rate > 0.0f)) {
        Debug::LogError("InvokeRepeating: the repeat rate must be greater than 0");
        return;
    }
    if (!(delay >= 0.0f)) delay = 0.0f;  // negative or NaN
    const double now = Time::GetTimeAsDouble();
    // The current time is also stored as lastTime. Tick demands a later time than that, so even a
    // delay of 0 cannot fire at the moment it was scheduled.
    m_Calls.push_back({owner, method, now + delay, now, rate, repeating, true, m_NextSequence++});
}

void InvokeScheduler::Cancel(const Behaviour* owner, Behaviour::Method method) {
    for (Call& call : m_Calls)
        if (Matches(call, owner, method)) call.live = false;
    // During a tick m_Due holds indices into m_Calls, and erasing would shift them onto the wrong
    // calls. Tick removes the dead entries itself at the end.
    if (!m_Ticking) std::erase_if(m_Calls, [](const Call& c) { return !c.live; });
}

bool InvokeScheduler::IsPending(const Behaviour* owner, Behaviour::Method method) const {
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [&](const Call& c) { return Matches(c, owner, method); });
}

void InvokeScheduler::Tick() {
    if (m_Calls.empty()) return;
    const double now = Time::GetTimeAsDouble();
    m_Due.clear();
    for (std::size_t i = 0; i < m_Calls.size(); ++i) {
        const Call& c = m_Calls[i];
        if (c.live && now > c.lastTime && now >= c.due) m_Due.push_back(i);
    }
    std::sort(m_Due.begin(), m_Due.end(), [this](std::size_t a, std::size_t b) {
        const Call& x = m_Calls[a];
        const Call& y = m_Calls[b];
        // Calls with equal due times fire in the order they were scheduled.
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    m_Ticking = true;
    for (std::size_t index : m_Due) {
        // Calls fired earlier may have appended (moving the vector) or cancelled this one.
        Call& call = m_Calls[index];
        if (!call.live) continue;
        Behaviour* owner = call.owner.Get();
        // An earlier call in this same tick may have requested the owner's destruction.
        if (!owner || owner->IsDestroyRequested()) {
            call.live = false;
            continue;
        }
        // Copied out because the method may schedule new calls, which can reallocate m_Calls and
        // leave the call reference dangling.
        const Behaviour::Method method = call.method;
        if (call.repeating) {
            // Advances from the due time, not from now, so lateness does not add up: due at 1.0
            // with rate 0.5 and fired at 1.2, it is next due at 1.5.
            call.due += call.rate;
            call.lastTime = now;
        } else {
            call.live = false;  // IsInvoking is false inside the call, and it may re-schedule itself
        }
        CallHook(owner, "Invoke", [&] { (owner->*method)(); });
    }
    m_Ticking = false;
    std::erase_if(m_Calls, [](const Call& c) { return !c.live || !c.owner; });
}

void InvokeScheduler::Clear() {
    m_Calls.clear();
    m_Due.clear();
}

}  // namespace Engine
