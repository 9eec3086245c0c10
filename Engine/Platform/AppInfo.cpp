#include "Engine/Platform/AppInfo.h"

#include <mutex>

#include "Engine/Core/StateReset.h"

#ifndef FUSERELAY_VERSION
#define FUSERELAY_VERSION "0.0.0"
#endif

namespace Engine {

namespace {
constexpr const char* kDefaultIdentifier = "com.vunel.fuserelay";

struct State {
    std::mutex lock;
    std::string identifier;
    std::string version;
};

State& Get() {
    static State state;
    return state;
}
const StateReset c_Reset{ResetStage::Modules, [] {
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.identifier.clear();
    s.version.clear();
}};
}  // namespace

std::string AppInfo::GetIdentifier() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.identifier.empty() ? kDefaultIdentifier : s.identifier;
}

std::string AppInfo::GetVersion() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.version.empty() ? FUSERELAY_VERSION : s.version;
}

std::string AppInfo::GetEngineVersion() { return "FuseRelay Engine " FUSERELAY_VERSION; }

void AppInfo::SetIdentifier(std::string identifier) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.identifier = std::move(identifier);
}

void AppInfo::SetVersion(std::string version) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.version = std::move(version);
}

}  // namespace Engine
