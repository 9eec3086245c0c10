#include "Engine/Core/StateReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Entry {
    ResetStage stage;
    StateReset::Function reset;
};

struct Registry {
    std::mutex lock;
    std::vector<Entry> entries;
};

// Function-local and never destroyed: registrations run during static initialisation, in any
// order, and state may be first used (and register) while static destructors run.
Registry& GetRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

StateReset::StateReset(ResetStage stage, Function reset) noexcept {
    if (!reset) return;
    Registry& r = GetRegistry();
    std::lock_guard guard(r.lock);
    r.entries.push_back({stage, reset});
}

void ResetProcessState() {
    std::vector<Entry> entries;
    {
        Registry& r = GetRegistry();
        std::lock_guard guard(r.lock);
        entries = r.entries;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
    for (const Entry& entry : entries) entry.reset();
}

std::size_t RegisteredStateResets() {
    Registry& r = GetRegistry();
    std::lock_guard guard(r.lock);
    return r.entries.size();
}

}  // namespace Engine
