/*
 * Works out the data directories at the first read and creates them. Every getter goes through
 * EnsureSetUp, whose SetUp flag makes the work happen once until a reset or SetPlatformPaths
 * clears it. The getters return references into the one shared state, so the text behind a
 * reference changes when the set-up runs again.
 */
#include "BaseLib/Framework/App/DirectoryHub.h"

#include <exception>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"

namespace Vunel::BaseLib::Framework {

namespace {

namespace StringEx = Common::StringEx;

struct Directories {
    bool SetUp = false;
    std::string PersistentOverride, AssetsOverride;
    std::string PersistentDataPath, AssetsDataDir, AppDataDir, AppLocalDir, AppRoamingDir;
};

Directories& State() {
    static Directories s_State;
    return s_State;
}
// No overrides, set up again at the next read.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { State() = Directories{}; }};

// "/p" and "/p/" joined with "Data" both give "/p/Data".
std::string Join(const std::string& dir, const char* name) {
    return !dir.empty() && dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Sets target and creates it; a directory that cannot be created ends the set-up (the ones set
// before it stay set).
bool MakeDirectory(std::string& target, std::string path) {
    target = std::move(path);
    if (StringEx::IsDirectory(target, true)) return true;
    // Nothing can be saved without it: said where the player sees it too.
    Common::LogWriter::Alert("DirectoryHub: cannot create the data directory " + target + "; records are not saved");
    return false;
}

}  // namespace

void DirectoryHub::EnsureSetUp() {
    Directories& d = State();
    if (d.SetUp) return;
    // Set before the work, so a failed set-up is not retried, nor its alert repeated, at every
    // read.
    d.SetUp = true;
    // A repeated set-up may return early, and must not leave directories from the previous paths
    // behind.
    d.AppDataDir.clear();
    d.AppLocalDir.clear();
    d.AppRoamingDir.clear();
    try {
        d.PersistentDataPath = d.PersistentOverride.empty() ? Engine::Paths::GetPersistentDataPath() : d.PersistentOverride;
        d.AssetsDataDir = d.AssetsOverride.empty() ? Engine::Paths::GetApplicationDataPath() : d.AssetsOverride;
        if (!StringEx::IsValid(d.PersistentDataPath)) return;
        // Parents come first: "/p" leads to "/p/Data", then "/p/Data/Local" and "/p/Data/Roaming".
        // If Data fails, the other two stay empty.
        if (!MakeDirectory(d.AppDataDir, Join(d.PersistentDataPath, c_DataDirKey))) return;
        if (!MakeDirectory(d.AppLocalDir, Join(d.AppDataDir, c_LocalDirKey))) return;
        MakeDirectory(d.AppRoamingDir, Join(d.AppDataDir, c_RoamingDirKey));
    } catch (const std::exception& e) {
        Common::LogWriter::Write(std::string("DirectoryHub: set-up failed: ") + e.what());
    }
}

const std::string& DirectoryHub::GetPersistentDataPath() {
    EnsureSetUp();
    return State().PersistentDataPath;
}
const std::string& DirectoryHub::GetAppLocalDir() {
    EnsureSetUp();
    return State().AppLocalDir;
}
const std::string& DirectoryHub::GetAppRoamingDir() {
    EnsureSetUp();
    return State().AppRoamingDir;
}
const std::string& DirectoryHub::GetAssetsDataDir() {
    EnsureSetUp();
    return State().AssetsDataDir;
}

void DirectoryHub::SetPlatformPaths(std::string persistentDataPath, std::string assetsDataDir) {
    Directories& d = State();
    // Each override stands alone: an empty one falls back to Engine::Paths without affecting the
    // other.
    d.PersistentOverride = std::move(persistentDataPath);
    d.AssetsOverride = std::move(assetsDataDir);
    // No directory is touched here; the next getter does the work.
    d.SetUp = false;
}

}  // namespace Vunel::BaseLib::Framework
