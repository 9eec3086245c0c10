#pragma once

#include <string>

namespace Engine {

// The app's directories on the desktop, named by the product (AppInfo::GetProduct: its data
// folder, and its environment prefix, "GAME_" here). None is created here: callers create what
// they write into. Paths carry no trailing separator. Any thread.
//
// Persistent data: the directory set by SetPersistentDataPath (the entry point passes --data-dir),
// else $GAME_DATA_DIR, else $XDG_DATA_HOME/<data folder>, else ~/.local/share/<data folder>;
// without a product, only the first two. Record code tells files from directories by their
// extension, so a data directory whose last name holds a dot is reported once as a warning.
// Without a home directory, a folder "<name>-<uid>" of this user's own under $TMPDIR (or /tmp)
// stands in for it, <name> being the data folder's last name in lower case.
//
// Temporary cache: SetTemporaryCachePath, else "<data>/Cache" when the data directory was chosen
// explicitly (so a run with its own data directory leaves nothing elsewhere), else
// $XDG_CACHE_HOME/<data folder>, else ~/.cache/<data folder>.
//
// Application data: the installed, read-only assets directory. SetApplicationDataPath, else
// $GAME_ASSETS_DIR, else "assets" beside the executable.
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
