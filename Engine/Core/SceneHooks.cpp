#include "Engine/Core/SceneHooks.h"

#include <string>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/HookCall.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
struct Entry {
    SceneHookStage stage;
    SceneHooks::Hook hook;
    const char* name;
    const SceneHookRegistrar* registrar;  // null: registered with Register
};
// Function-local, so registrars in other translation units may run before anything else. Built
// before any registrar is complete, so destroyed after the last one.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
const StateReset c_Reset{ResetStage::Core, [] { std::erase_if(Registry(), [](const Entry& e) { return !e.registrar; }); }};
}  // namespace

void SceneHooks::Register(SceneHookStage stage, Hook hook, const char* name) { Add(stage, hook, name, nullptr); }

void SceneHooks::Add(SceneHookStage stage, Hook hook, const char* name, const SceneHookRegistrar* registrar) {
    if (hook) Registry().push_back({stage, hook, name ? name : "scene hook", registrar});
}

void SceneHooks::RemoveOf(const SceneHookRegistrar* registrar) {
    std::erase_if(Registry(), [registrar](const Entry& e) { return e.registrar == registrar; });
}

void SceneHooks::Run(SceneHookStage stage) {
    // A hook may register more; those of the same stage run too.
    for (std::size_t i = 0; i < Registry().size(); ++i) {
        const Entry entry = Registry()[i];
        if (entry.stage != stage) continue;
        const std::string site = std::string(stage == SceneHookStage::BeforeSceneLoad ? "BeforeSceneLoad " : "AfterSceneLoad ") + entry.name;
        CatchAndLog(site, entry.hook);
    }
}

std::size_t SceneHooks::Count(SceneHookStage stage) {
    std::size_t n = 0;
    for (const Entry& e : Registry()) n += e.stage == stage ? 1 : 0;
    return n;
}

}  // namespace Engine
