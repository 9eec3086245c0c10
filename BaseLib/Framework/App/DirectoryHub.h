#pragma once

#include <string>

namespace Vunel::BaseLib::Framework {

// The app's data directories. Records live in AppLocalDir (<persistent>/Data/Local); downloads
// in AppRoamingDir (<persistent>/Data/Roaming). The first read of any member sets the
// directories up and creates them; without a valid persistent path they stay empty, so every
// record load gives nothing and every save does nothing. Set-up failures go to the error log and
// leave the directories set so far in place. Frame-loop thread.
class DirectoryHub {
public:
    static constexpr const char* c_DataDirKey = "Data";
    static constexpr const char* c_LocalDirKey = "Local";
    static constexpr const char* c_RoamingDirKey = "Roaming";

    static const std::string& GetPersistentDataPath();
    static const std::string& GetAppLocalDir();
    static const std::string& GetAppRoamingDir();
    static const std::string& GetAssetsDataDir();

    // Where the platform paths come from until the engine's path service is connected: the next
    // read sets the directories up again from these. Empty texts restore the default
    // (FUSERELAY_DATA_DIR, else $XDG_DATA_HOME/Vunel/FuseRelay, else ~/.local/share/...).
    static void SetPlatformPaths(std::string persistentDataPath, std::string assetsDataDir);

private:
    static void EnsureSetUp();
};

}  // namespace Vunel::BaseLib::Framework
