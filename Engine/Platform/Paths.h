#pragma once

#include <string>

namespace Engine {

// The app's directories on the desktop. None is created here: callers create what they write
// into. Paths carry no trailing separator. Any thread.
//
// Persistent data: the directory set by SetPersistentDataPath (the entry point passes --data-dir),
// else $FUSERELAY_DATA_DIR, else $XDG_DATA_HOME/Vunel/FuseRelay, else
// ~/.local/share/Vunel/FuseRelay. Record code tells files from directories by their extension, so
// a data directory whose last name holds a dot is reported once as a warning.
//
// Temporary cache: SetTemporaryCachePath, else "<data>/Cache" when the data directory was chosen
// explicitly (so a run with its own data directory leaves nothing elsewhere), else
// $XDG_CACHE_HOME/Vunel/FuseRelay, else ~/.cache/Vunel/FuseRelay.
//
// Application data: the installed, read-only assets directory. SetApplicationDataPath, else
// $FUSERELAY_ASSETS_DIR, else "assets" beside the executable.
class Paths {
public:
    static std::string GetPersistentDataPath();
    static std::string GetTemporaryCachePath();
    static std::string GetApplicationDataPath();

    // An empty text removes the override.
    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetApplicationDataPath(std::string path);
};

}  // namespace Engine
