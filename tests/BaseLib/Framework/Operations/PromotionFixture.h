#pragma once

// A run of the promotion against a loopback configuration server and a loopback video server:
// a private data directory, a local network, a seeded delay and fresh singletons.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/Operations/PromotingApp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/InstalledApps.h"
#include "Engine/Platform/Reachability.h"
#include "Sdk/RemoteConfig/RemoteConfigTestSupport.h"

namespace PromotionTest {

using Vunel::BaseLib::Framework::Operations::PromotingApp;

// Settings naming app "com.vunel.promoted" with every link and the given video URL.
inline std::string Settings(const std::string& id, const std::string& video,
                            const std::string& link = "https://example.com/app") {
    return R"("PromotionBundleID": ")" + id + R"(", "PromotionVideoURL": ")" + video + R"(", "PromotioniOS": ")" +
           link + R"(", "PromotionAndroid": ")" + link + R"(", "PromotionOfficial": ")" + link +
           R"(", "PromotionInterval": 30)";
}

class Fixture : public RemoteConfigTest::Fixture {
protected:
    void TearDown() override {
        m_Videos.Release();
        RemoteConfigTest::Fixture::TearDown();
    }

    void Configure() override {
        RemoteConfigTest::Fixture::Configure();
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths(m_Directory.string(), {});
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Random::InitState(7);
        PromotingApp::SetPlainHttpAllowedForTests(true);
    }

    // What start-up does: the controller declares its settings.
    static PromotingApp& Start() {
        PromotingApp& app = PromotingApp::Singleton();
        app.InitRemoteSettings();
        return app;
    }

    // Frames of a quarter second of game time, letting worker callbacks arrive between them.
    static void RunFor(double seconds) {
        const double end = Engine::Time::GetTimeAsDouble() + seconds;
        while (Engine::Time::GetTimeAsDouble() < end) Step();
    }
    // Gives up only once both maxSeconds of game time and a few real seconds have passed: game
    // time runs far ahead of the wall clock here, and downloads and decoding need the latter.
    template <class Predicate>
    static bool RunUntil(Predicate done, double maxSeconds = 30.0) {
        const double end = Engine::Time::GetTimeAsDouble() + maxSeconds;
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done()) {
            if (Engine::Time::GetTimeAsDouble() >= end && std::chrono::steady_clock::now() >= realEnd) return false;
            Step();
        }
        return true;
    }
    static void Step() {
        Engine::Application::Frame(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::filesystem::path PromotingDir() const { return m_Directory / "Data" / "Roaming" / "Promoting"; }

    std::vector<std::string> FilesUnder(const std::filesystem::path& root) const {
        std::vector<std::string> names;
        std::error_code error;
        if (!std::filesystem::exists(root, error)) return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TestSupport::LoopbackHttpServer m_Videos;
};

}  // namespace PromotionTest
