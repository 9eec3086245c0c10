#include "Engine/Platform/Vibration.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"

namespace Engine {

namespace {
std::int64_t g_Count = 0;
Vibration::Backend& CurrentBackend() {
    static Vibration::Backend backend;
    return backend;
}
}  // namespace

void Vibration::Vibrate() {
    ++g_Count;
    Debug::Log("Vibrate");
    if (Backend& backend = CurrentBackend())
        CatchAndLog("Vibration backend", [&] { backend(); });
}

std::int64_t Vibration::GetCount() { return g_Count; }

void Vibration::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

void Vibration::Reset() {
    g_Count = 0;
    CurrentBackend() = nullptr;
}

}  // namespace Engine
