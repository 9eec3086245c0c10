#pragma once

#include <string>

namespace Engine {

// Who the running program is: its application identifier (Android package grammar,
// "com.vunel.fuserelay") and version text. The version defaults to the build's project version;
// both can be replaced (tests, or an entry point that knows better). Any thread.
class AppInfo {
public:
    static std::string GetIdentifier();
    static std::string GetVersion();
    // The engine's own version text, as device reports print it.
    static std::string GetEngineVersion();

    // An empty text restores the built-in value.
    static void SetIdentifier(std::string identifier);
    static void SetVersion(std::string version);
};

}  // namespace Engine
