/*
 * Checks the order in which each directory is chosen: a path given to a setter, then the program's
 * own environment variable, then a default. For data and cache the default comes from the XDG
 * variables and finally HOME. Every test starts from a controlled environment, and ScopedEnv
 * objects nested in a test body are undone before those of the fixture.
 */
#include <gtest/gtest.h>

#include "Engine/Platform/Paths.h"
#include "ScopedEnv.h"

namespace {

using Engine::Paths;

class PathsTest : public ::testing::Test {
protected:
    // Unset here so that values from the developer's shell cannot decide the result; HOME is the
    // one variable given a known value.
    ScopedEnv m_Data{"FUSERELAY_DATA_DIR", nullptr};
    ScopedEnv m_Assets{"FUSERELAY_ASSETS_DIR", nullptr};
    ScopedEnv m_XdgData{"XDG_DATA_HOME", nullptr};
    ScopedEnv m_XdgCache{"XDG_CACHE_HOME", nullptr};
    ScopedEnv m_Home{"HOME", "/home/player"};
};

TEST_F(PathsTest, PersistentDataFollowsSetterThenEnvironmentThenXdg) {
    EXPECT_EQ(Paths::GetPersistentDataPath(), "/home/player/.local/share/Vunel/FuseRelay");
    EXPECT_EQ(Paths::GetTemporaryCachePath(), "/home/player/.cache/Vunel/FuseRelay");
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(Paths::GetPersistentDataPath(), "/home/player/.local/share/Vunel/FuseRelay");
    }
    // The trailing slash is dropped before the subfolders are appended, so no double slash
    // appears.
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data/");
    ScopedEnv xdgCache("XDG_CACHE_HOME", "/xdg/cache");
    EXPECT_EQ(Paths::GetPersistentDataPath(), "/xdg/data/Vunel/FuseRelay");
    EXPECT_EQ(Paths::GetTemporaryCachePath(), "/xdg/cache/Vunel/FuseRelay");

    // A chosen data directory also keeps the cache inside it.
    ScopedEnv env("FUSERELAY_DATA_DIR", "/run/env-data/");
    // A directory chosen this way is used as it is, without the two subfolders added under XDG
    // paths.
    EXPECT_EQ(Paths::GetPersistentDataPath(), "/run/env-data");
    EXPECT_EQ(Paths::GetTemporaryCachePath(), "/run/env-data/Cache");
    Paths::SetPersistentDataPath("/run/cli-data");
    EXPECT_EQ(Paths::GetPersistentDataPath(), "/run/cli-data");
    EXPECT_EQ(Paths::GetTemporaryCachePath(), "/run/cli-data/Cache");
    Paths::SetTemporaryCachePath("/run/cache");
    // An explicit cache path outranks the Cache folder derived from the data directory.
    EXPECT_EQ(Paths::GetTemporaryCachePath(), "/run/cache");

    // An empty path clears the setter, so the environment value shows again.
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::GetPersistentDataPath(), "/run/env-data");
}

TEST_F(PathsTest, ApplicationDataIsSetterThenEnvironmentThenBesideExecutable) {
    // Only the ending is compared because the directory holding the test executable varies by
    // build.
    EXPECT_TRUE(Paths::GetApplicationDataPath().ends_with("/assets"));
    ScopedEnv env("FUSERELAY_ASSETS_DIR", "/opt/fuserelay/assets");
    EXPECT_EQ(Paths::GetApplicationDataPath(), "/opt/fuserelay/assets");
    Paths::SetApplicationDataPath("/srv/assets/");
    EXPECT_EQ(Paths::GetApplicationDataPath(), "/srv/assets");
}

}  // namespace
