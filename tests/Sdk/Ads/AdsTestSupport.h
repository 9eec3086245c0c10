#pragma once

// A fixture for the ads SDK stand-in: the server with a deterministic profile (everything fills
// after 1 s, no init wait, no refresh), stepped on a manual clock.

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Reachability.h"
#include "Sdk/Ads/HouseAdServer.h"
#include "Sdk/Ads/MobileAds.h"

namespace AdsTest {

constexpr float kStep = 0.25f;

inline Sdk::Ads::HouseAdConfig DeterministicConfig() {
    Sdk::Ads::HouseAdConfig c;
    c.Seed = 7;
    c.InitMinLatency = c.InitMaxLatency = 0.0f;
    for (Sdk::Ads::AdKindProfile* p : {&c.Banner, &c.Interstitial, &c.Rewarded}) *p = {1.0f, 0.0f, 1.0f, 1.0f};
    c.BannerRefreshInterval = 0.0f;
    c.Density = 2.625f;
    return c;
}

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Application::Frame(kStep);
}
inline void RunFor(double seconds) {
    const double end = Engine::Time::GetUnscaledTimeAsDouble() + seconds - 1e-9;
    while (Engine::Time::GetUnscaledTimeAsDouble() < end) Step();
}

struct SdkFixture : ::testing::Test {
    void SetUp() override { Configure(); }
    // Everything as at the start, then this fixture's server profile and network again.
    static void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    static void Configure() {
        Sdk::Ads::HouseAdServer::Configure(DeterministicConfig());
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

}  // namespace AdsTest
