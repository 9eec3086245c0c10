/*
 * Looks an id up in a process-wide set, after comparing it with the running app's own identifier;
 * SetInstalled edits that set and the Modules-stage reset empties it.
 */
#include "Engine/Platform/InstalledApps.h"

#include <set>

#include "Engine/Core/StateReset.h"
#include "Engine/Platform/AppInfo.h"

namespace Engine {

namespace {
std::set<std::string, std::less<>>& Marked() {
    static std::set<std::string, std::less<>> ids;
    return ids;
}
const StateReset c_Reset{ResetStage::Modules, [] { Marked().clear(); }};
}  // namespace

bool InstalledApps::IsInstalled(std::string_view packageId) {
    // An empty id stays not installed even when marked.
    if (packageId.empty()) return false;
    return packageId == AppInfo::GetIdentifier() || Marked().contains(packageId);
}

void InstalledApps::SetInstalled(std::string packageId, bool installed) {
    if (installed) Marked().insert(std::move(packageId));
    else Marked().erase(packageId);
}

}  // namespace Engine
