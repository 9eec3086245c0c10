/*
 * Counts and logs a request before passing it to an optional backend, so the count does not depend
 * on how the backend fares.
 */
#include "Engine/Platform/Vibration.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
std::int64_t g_Count = 0;
Vibration::Backend& CurrentBackend() {
    static Vibration::Backend backend;
    return backend;
}
const StateReset c_Reset{ResetStage::Modules, [] {
    g_Count = 0;
    CurrentBackend() = nullptr;
}};
}  // namespace

void Vibration::Vibrate() {
    ++g_Count;
    Debug::Log("Vibrate");
    // An empty std::function tests false, so with no backend nothing is called.
    if (Backend& backend = CurrentBackend())
        CatchAndLog("Vibration backend", [&] { backend(); });
}

std::int64_t Vibration::GetCount() { return g_Count; }

void Vibration::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

}  // namespace Engine
