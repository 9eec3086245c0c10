/*
 * Exercises small static services that keep process-wide state: application identity, quit
 * requests, sleep timeout, vibration and the list of installed apps. The usual pattern is to use a
 * service with its defaults, then attach a handler or set a value and watch the effect. Starting
 * values such as SystemSetting hold only if nothing earlier in the process changed them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/InstalledApps.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Vibration.h"

namespace {

using namespace Engine;

class PlatformServices : public ::testing::Test {};

TEST_F(PlatformServices, AppIdentityDefaultsAndOverrides) {
    EXPECT_EQ(AppInfo::GetIdentifier(), "com.vunel.fuserelay");
    EXPECT_FALSE(AppInfo::GetVersion().empty());
    AppInfo::SetVersion("2.3");
    EXPECT_EQ(AppInfo::GetVersion(), "2.3");
    AppInfo::SetVersion("");
    // The built-in version is known here only to be non-empty, so the test checks that the empty
    // string dropped "2.3".
    EXPECT_NE(AppInfo::GetVersion(), "2.3");
}

TEST_F(PlatformServices, QuitGoesToTheApplicationOnceItListens) {
    Platform::RequestQuit();
    // With no handler attached the request is still remembered as a flag.
    EXPECT_TRUE(Platform::IsQuitRequested());
    int calls = 0;
    Platform::SetQuitHandler([&] { ++calls; });
    Platform::RequestQuit();
    EXPECT_EQ(calls, 1);
    // Replaces the counting handler; an exception leaving RequestQuit would fail the test.
    Platform::SetQuitHandler([] { throw std::runtime_error("veto blew up"); });
    Platform::RequestQuit();  // reported, not thrown
}

TEST_F(PlatformServices, SleepTimeoutIsStoredAndObserved) {
    EXPECT_EQ(Platform::GetSleepTimeout(), Platform::SystemSetting);
    std::vector<int> seen;
    Platform::SetSleepTimeoutHandler([&](int s) { seen.push_back(s); });
    Platform::SetSleepTimeout(120);
    Platform::SetSleepTimeout(Platform::NeverSleep);
    EXPECT_EQ(Platform::GetSleepTimeout(), Platform::NeverSleep);
    // Exactly two entries in call order: attaching the handler does not deliver the current
    // timeout.
    EXPECT_EQ(seen, (std::vector<int>{120, Platform::NeverSleep}));
}

TEST_F(PlatformServices, VibrationCountsAndReachesBackend) {
    int felt = 0;
    Vibration::Vibrate();
    Vibration::SetBackend([&] { ++felt; });
    Vibration::Vibrate();
    Vibration::Vibrate();
    // The first call came before the backend was attached, so it is counted but not felt: 3
    // against 2.
    EXPECT_EQ(Vibration::GetCount(), 3);
    EXPECT_EQ(felt, 2);
}

TEST_F(PlatformServices, OnlyOwnAndConfiguredAppsAreInstalled) {
    // The application's own identifier counts as installed without being configured.
    EXPECT_TRUE(InstalledApps::IsInstalled("com.vunel.fuserelay"));
    EXPECT_FALSE(InstalledApps::IsInstalled("com.vunel.other"));
    EXPECT_FALSE(InstalledApps::IsInstalled(""));
    InstalledApps::SetInstalled("com.vunel.other", true);
    EXPECT_TRUE(InstalledApps::IsInstalled("com.vunel.other"));
    InstalledApps::SetInstalled("com.vunel.other", false);
    EXPECT_FALSE(InstalledApps::IsInstalled("com.vunel.other"));
}

}  // namespace
