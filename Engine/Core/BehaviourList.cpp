/*
 * Keeps behaviours in a sorted array that can change during a walk. While ForEach runs, Add queues
 * entries and Remove blanks them in place, so indexes stay valid; Settle applies both when the
 * outermost walk ends.
 */
#include "Engine/Core/BehaviourList.h"

#include <algorithm>

#include "Engine/Core/Behaviour.h"

namespace Engine {

namespace {
// The lower order runs first and the id breaks ties: order -1 with id 9 precedes order 0 with id
// 2.
bool Before(int order, std::int64_t id, int otherOrder, std::int64_t otherId) {
    return order != otherOrder ? order < otherOrder : id < otherId;
}
}  // namespace

BehaviourList::Entry BehaviourList::MakeEntry(Behaviour* behaviour) {
    return {behaviour->GetExecutionOrder(), behaviour->GetInstanceID(), behaviour};
}

void BehaviourList::Insert(const Entry& entry) {
    auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), entry, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.id, b.order, b.id);
    });
    m_Entries.insert(at, entry);
}

void BehaviourList::Add(Behaviour* behaviour) {
    if (m_Walking > 0) {
        m_Pending.push_back(MakeEntry(behaviour));
    } else {
        Insert(MakeEntry(behaviour));
    }
}

void BehaviourList::Remove(Behaviour* behaviour) {
    const Entry key = MakeEntry(behaviour);
    auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.id, b.order, b.id);
    });
    // A hole does not count as a match: a behaviour removed and added again in the same walk has
    // its live entry in the pending list, which is searched below.
    if (at != m_Entries.end() && at->id == key.id && at->behaviour != nullptr) {
        if (m_Walking > 0) {
            at->behaviour = nullptr;
            m_HasHoles = true;
        } else {
            m_Entries.erase(at);
        }
        return;
    }
    std::erase_if(m_Pending, [&](const Entry& e) { return e.id == key.id; });
}

void BehaviourList::Clear() {
    m_Entries.clear();
    m_Pending.clear();
    m_HasHoles = false;
}

void BehaviourList::Settle() {
    if (m_HasHoles) {
        std::erase_if(m_Entries, [](const Entry& e) { return e.behaviour == nullptr; });
        m_HasHoles = false;
    }
    // Each entry is inserted at its sorted place, since the queue is in order of arrival.
    for (const Entry& e : m_Pending) Insert(e);
    m_Pending.clear();
}

}  // namespace Engine
