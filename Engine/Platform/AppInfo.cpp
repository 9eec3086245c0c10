/*
 * Keeps the program's identity in one mutex-guarded state and answers questions about it by value,
 * so no caller holds a reference into the state once the lock is released. Identifier and version
 * are optional replacements: while empty, the getters fall back to the product's AppId and the
 * build's version.
 */
#include "Engine/Platform/AppInfo.h"

#include <cstdlib>
#include <mutex>

#include "Engine/Core/StateReset.h"

#ifndef FUSERELAY_VERSION
// Has to stay a string literal, because GetEngineVersion joins it to another literal at compile
// time.
#define FUSERELAY_VERSION "0.0.0"
#endif

namespace Engine {

namespace {

struct State {
    std::mutex lock;
    ProductIdentity product;  // the program's: set once, not a test's to undo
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
    // Emptying the replacements is enough to bring the defaults back, since the getters test for
    // empty.
    s.identifier.clear();
    s.version.clear();
}};
}  // namespace

void AppInfo::SetProduct(ProductIdentity product) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.product = std::move(product);
}

ProductIdentity AppInfo::GetProduct() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.product;
}

std::string AppInfo::GetEnvironmentName(std::string_view name) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.product.EnvironmentPrefix + std::string(name);
}

std::string AppInfo::GetEnvironment(std::string_view name) {
    // Without a prefix the bare name would be looked up, so "DATA_DIR" would read a variable that
    // is not the product's. The lock is taken and released by each helper in turn; holding it here
    // would deadlock, as the mutex is not recursive.
    if (GetProduct().EnvironmentPrefix.empty()) return {};
    const char* value = std::getenv(GetEnvironmentName(name).c_str());
    // getenv answers null for an unset variable, which a std::string cannot be built from.
    return value ? value : "";
}

std::string AppInfo::GetIdentifier() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.identifier.empty() ? s.product.AppId : s.identifier;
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
