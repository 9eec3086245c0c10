#pragma once

// A headless world for the ads subsystem: the SDK stand-in with a deterministic profile, the
// settings store in a private data directory, the network online, stepped on a manual clock of
// 0.25 s frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/Business/AdHub.h"
#include "BaseLib/Framework/Business/AdPrivacy.h"
#include "BaseLib/Framework/Business/Ads/AdMob/MediationHub.h"
#include "BaseLib/Framework/Business/Ads/RemoteOrder.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Reachability.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Sdk/Ads/HouseAdServer.h"
#include "Sdk/Ads/MobileAds.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"

namespace AdsBusinessTest {

namespace fs = std::filesystem;
constexpr float kStep = 0.25f;

inline Sdk::Ads::HouseAdConfig DeterministicConfig() {
    Sdk::Ads::HouseAdConfig c;
    c.Seed = 11;
    c.InitMinLatency = c.InitMaxLatency = 0.0f;
    for (Sdk::Ads::AdKindProfile* p : {&c.Banner, &c.Interstitial, &c.Rewarded}) *p = {1.0f, 0.0f, 1.0f, 1.0f};
    c.BannerRefreshInterval = 0.0f;
    c.Density = 2.625f;  // Min 131, Max 236
    return c;
}

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Application::Frame(kStep);
}
// Runs frames until scaled time reaches t.
inline void RunUntil(double t) {
    while (Engine::Time::GetTimeAsDouble() < t - 1e-9) Step();
}
inline void RunFor(double seconds) { RunUntil(Engine::Time::GetTimeAsDouble() + seconds); }

inline void SetOnline(bool online) {
    Engine::Reachability::SetOverride(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                             : Engine::NetworkReachability::NotReachable);
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ads-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        Configure();
    }

    void TearDown() override {
        Engine::ResetProcessState();  // pending saves are written before their directory goes
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }

    // What every run of these tests starts with: the data directories under m_Root, no remote
    // configuration, the deterministic ads server, the network online.
    virtual void Configure() {
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(),
                                                                   (m_Root / "assets").string());
        Engine::Paths::SetPersistentDataPath((m_Root / "persistent").string());
        Sdk::RemoteConfigService::SetUrl("");
        Sdk::Ads::HouseAdServer::Configure(DeterministicConfig());
        SetOnline(true);
    }

    // The next start of the app: everything as at the start (saves written first), the files
    // under m_Root kept, so the settings store is read from disk again.
    void Restart() {
        Engine::ResetProcessState();
        Configure();
    }

    fs::path m_Root;
};

}  // namespace AdsBusinessTest
