#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Behaviour;

// Behaviours kept sorted by (execution order, creation order), safe to change while it is
// being walked: a removal leaves a hole, an addition waits in a side list, and both settle
// when the outermost walk ends. An addition made during a walk is therefore first visited by
// the next walk. Steady state (no changes) allocates nothing.
class BehaviourList {
public:
    void Add(Behaviour* behaviour);
    void Remove(Behaviour* behaviour);
    void Clear();
    std::size_t Size() const { return m_Entries.size() + m_Pending.size(); }

    template <class F>
    void ForEach(F&& f) {
        ++m_Walking;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = m_Entries[i].behaviour) f(b);
        if (--m_Walking == 0) Settle();
    }

private:
    struct Entry {
        int order;
        std::int64_t id;
        Behaviour* behaviour;
    };
    static Entry MakeEntry(Behaviour* behaviour);
    void Insert(const Entry& entry);
    void Settle();

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Pending;
    int m_Walking = 0;
    bool m_HasHoles = false;
};

}  // namespace Engine
