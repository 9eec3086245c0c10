/*
 * Keeps one table of hooks for all frame steps and runs those of the requested step in the order
 * they were added. Hooks may change the table while it runs: removal only clears the live flag,
 * and the outermost Run erases dead entries at its end.
 */
#include "Engine/Core/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
struct Entry {
    FrameHooks::HookId id;
    FrameStep step;
    std::unique_ptr<FrameHooks::Hook> hook;  // stays put while the table grows under a running hook
    const char* name;
    bool live;
};
struct HookTable {
    std::vector<Entry> entries;
    FrameHooks::HookId nextId = 1;
    int running = 0;
};
HookTable& Table() {
    static HookTable table;
    return table;
}
}  // namespace

FrameHooks::HookId FrameHooks::Add(FrameStep step, Hook hook, const char* name) {
    if (!hook) return 0;
    HookTable& t = Table();
    t.entries.push_back({t.nextId, step, std::make_unique<Hook>(std::move(hook)), name ? name : "frame hook", true});
    // Ids start at 1, so the 0 returned for an empty hook never names an entry.
    return t.nextId++;
}

void FrameHooks::Remove(HookId id) {
    HookTable& t = Table();
    for (Entry& e : t.entries)
        if (e.id == id) e.live = false;
    if (t.running == 0) std::erase_if(t.entries, [](const Entry& e) { return !e.live; });
}

void FrameHooks::Run(FrameStep step) {
    HookTable& t = Table();
    ++t.running;
    // Fixing the count here keeps hooks added during the run out of it.
    const std::size_t count = t.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!t.entries[i].live || t.entries[i].step != step) continue;
        // Points at the heap-held function rather than the entry, because an Add inside the hook
        // may move the entries.
        Hook* hook = t.entries[i].hook.get();
        CatchAndLog(t.entries[i].name, *hook);
    }
    if (--t.running == 0) std::erase_if(t.entries, [](const Entry& e) { return !e.live; });
}

bool FrameHooks::Has(FrameStep step) {
    const HookTable& t = Table();
    return std::any_of(t.entries.begin(), t.entries.end(), [step](const Entry& e) { return e.live && e.step == step; });
}

namespace {
// Every hook gone: the modules that added them reset their own "installed" too.
const StateReset c_Reset{ResetStage::Core, [] {
    HookTable& t = Table();
    // A reset from inside a hook must not empty the table that Run is still indexing, so entries
    // are only marked dead. The id counter is kept, so an old id cannot match a later hook.
    if (t.running > 0) {
        for (Entry& e : t.entries) e.live = false;
    } else {
        t.entries.clear();
    }
}};
}  // namespace

}  // namespace Engine
