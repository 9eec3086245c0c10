/*
 * Registers an after-load scene hook that leads to an empty start-up step, beside two empty event
 * overloads.
 */
#include "BaseLib/Hub/Google/Scheduler.h"

#include "Engine/Core/SceneHooks.h"

namespace Vunel::BaseLib::Hub::Google {

// Scheduler names this type a friend, which lets it call the private InitFirebase.
struct SchedulerHook {
    static void Run() { Scheduler::InitFirebase(); }
};

ENGINE_SCENE_HOOK(AfterSceneLoad, SchedulerHook::Run);

void Scheduler::InitFirebase() {}

void Scheduler::LogFirebaseEventSelectContent(std::string_view) {}

void Scheduler::LogFirebaseEventSelectContent(std::int64_t) {}

}  // namespace Vunel::BaseLib::Hub::Google
