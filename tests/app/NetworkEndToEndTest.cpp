// The shipped binary loads its network library the first time it needs it: the remote
// configuration named by the environment is fetched from a loopback server and cached in the data
// directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "AppRun.h"
#include "Engine/Net/LoopbackHttpServer.h"

namespace {

TEST(NetworkEndToEnd, RemoteConfigurationIsFetchedAndCached) {
    const std::string config = R"({"defaultEnvironment": "production", "environments": {"production": {"OpeationGuideLimit": 0}}})";
    TestSupport::LoopbackHttpServer server;
    server.Serve("/config.json", {200, config});
    AppRun::TempDir dir;
    ::setenv("FUSERELAY_REMOTE_CONFIG_URL", server.Url("/config.json").c_str(), 1);
    const int status = AppRun::Fuserelay(
        {"--headless", "--frames", "60", "--dt", "0.05", "--data-dir", (dir.Path() / "data").string()});
    ::unsetenv("FUSERELAY_REMOTE_CONFIG_URL");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(server.RequestCount(), 1);
    std::ifstream cached(dir.Path() / "data" / "RemoteConfig.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), config);
}

}  // namespace
