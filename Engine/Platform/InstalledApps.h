#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The desktop stand-in for asking the phone whether an app (by its package id) is installed:
// the running app itself is, and so is any id a test marked; nothing else. Frame-loop thread.
class InstalledApps {
public:
    static bool IsInstalled(std::string_view packageId);
    static void SetInstalled(std::string packageId, bool installed);
};

}  // namespace Engine
