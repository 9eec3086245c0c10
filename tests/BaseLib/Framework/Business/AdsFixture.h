#pragma once

// A headless world for the ads subsystem: fresh engine, SDK stand-in with a deterministic
// profile, hub, banner loader, consent record and settings store in a private data directory,
// the network online, stepped on a manual clock of 0.25 s frames.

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
#include "Engine/Core/TestReset.h"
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
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(),
                                                                   (m_Root / "assets").string());
        Engine::Paths::SetPersistentDataPath((m_Root / "persistent").string());
        ResetAll();
        SetOnline(true);
    }

    void TearDown() override {
        Vunel::BaseLib::Framework::SerializeHelper::WaitForPendingSaves();
        ResetAll();
        Engine::Reachability::SetOverride(std::nullopt);
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths({}, {});
        Engine::Paths::SetPersistentDataPath({});
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }

    static void ResetAll() {
        using namespace Vunel::BaseLib::Framework;
        Engine::ResetEngineForTests();
        Engine::Screen::ResetForTests();
        Sdk::RemoteConfigService::Reset();
        Sdk::RemoteConfigService::SetUrl("");
        RemoteConfigClient::ResetForTests();
        Business::Ads::RemoteOrder::ResetForTests();
        Sdk::Ads::MobileAds::ResetForTests();
        Sdk::Ads::HouseAdServer::Configure(DeterministicConfig());
        Business::AdHub::ResetForTests();
        Business::AdPrivacy::ResetSingletonForTests();
        GameStateInfo::ResetSingletonForTests();
        ConfigInfo::ResetSingletonForTests();
        RuntimeData<Engine::Camera>::ResetSingletonForTests();
    }

    // The next start of the app: saves written, the settings store read from disk again.
    static void Restart() {
        using namespace Vunel::BaseLib::Framework;
        SerializeHelper::WaitForPendingSaves();
        ConfigInfo::ResetSingletonForTests();
        Business::AdPrivacy::ResetSingletonForTests();
    }

    fs::path m_Root;
};

}  // namespace AdsBusinessTest
