/*
 * Loads settings assets from JSON resources and checks what comes back for good, partial and
 * unusable input. The first test reads the shipped resource through the singleton. The others
 * point the resource root at a temporary directory, write files there and then load them, so the
 * root must be set before the first access.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BaseLib/Framework/App/AppSettingsAsset.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using namespace Vunel::BaseLib::Framework;

TEST(AppSettings, ShippedResourceLoadsWithItsValues) {
    const auto settings = AppSettingsAsset::GetSingleton();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->IsLandscape);
    EXPECT_TRUE(settings->IsLevelGame);
    EXPECT_EQ(settings->GetName(), "AppSettings");
    EXPECT_EQ(AppSettingsAsset::GetSingleton(), settings);
}

// A private assets directory; the default root comes back with the reset after each test.
class SettingsAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory,
        // and the removal clears leftovers from an earlier run with the same id.
        m_Root = fs::temp_directory_path() / ("fuserelay_settings_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        Engine::Resources::SetRoot(m_Root);
    }
    void TearDown() override { fs::remove_all(m_Root); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_Root / name) << text; }

    fs::path m_Root;
    EngineTest::LogCapture m_EngineLog;
};

TEST_F(SettingsAssets, LoadsByFileNameAndKeepsDefaultsForMissingOrMistypedFields) {
    // The loader takes just the file name from the path, so Custom.asset in another folder finds
    // Custom.json. IsLevelGame holds a string here and keeps its default of true.
    Write("Custom.json", R"({"IsLandscape": true, "IsLevelGame": "no"})");
    const auto settings = SettingsAsset::Load<AppSettingsAsset>("Assets/Anywhere/Custom.asset");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->IsLandscape);
    EXPECT_TRUE(settings->IsLevelGame);
}

TEST_F(SettingsAssets, BadPathsAndResourcesGiveNull) {
    Write("List.json", "[1, 2]");
    Write("Broken.json", R"({"IsLandscape": )");
    const char* paths[] = {"", "   ", "Custom", "dir/", "Missing.json", "Broken.json", "List.json", "../../AppSettings.json"};
    for (const char* path : paths) EXPECT_FALSE(SettingsAsset::Load<AppSettingsAsset>(path)) << path;
    // Of these paths, List.json alone leaves an entry in the error log: it parses, but its root is
    // an array and not an object.
    const auto pending = Log::GetPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(pending[0].find("'List'"), std::string::npos);
}

TEST_F(SettingsAssets, MissingAppSettingsIsTriedAgainOnTheNextAccess) {
    // The failed lookup must not be remembered, or the file written next would stay unseen.
    EXPECT_FALSE(AppSettingsAsset::GetSingleton());
    Write("AppSettings.json", R"({"IsLandscape": true})");
    const auto settings = AppSettingsAsset::GetSingleton();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->IsLandscape);
}

}  // namespace
