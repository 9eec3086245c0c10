#pragma once

// A headless world for the SDK stand-ins' views: fresh engine, render and UI layers on the
// 540 x 960 screen, the ads server with a deterministic profile (fills after 1 s), taps through
// the frame's input step, and golden pictures in golden/ beside this file
// (FUSERELAY_UPDATE_GOLDEN=1 writes them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Ads/AdsTestSupport.h"
#include "Engine/Core/TestReset.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIModule.h"
#include "Sdk/Consent/ConsentDialog.h"

namespace SdkViewTest {

struct Fixture : ::testing::Test {
    void SetUp() override {
        Reset();
        Sdk::Ads::HouseAdServer::Configure(AdsTest::DeterministicConfig());
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::UIModule::Install();
    }
    void TearDown() override {
        Reset();
        Engine::Reachability::SetOverride(std::nullopt);
    }
    static void Reset() {
        Engine::ResetEngineForTests();
        Engine::ResetRenderForTests();
        Engine::UIModule::ResetForTests();
        Engine::Screen::ResetForTests();
        Sdk::Ads::MobileAds::ResetForTests();
        Sdk::Consent::ConsentDialog::ResetForTests();
    }

    // A press and release at the centre of the element, delivered by the next frame's input step.
    static void Tap(const Engine::Component* element) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(element->GetGameObject())->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2.0f;
        const float y = static_cast<float>(Engine::Screen::GetHeight()) - (corners[0].y + corners[2].y) / 2.0f;
        const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
        std::string error;
        auto script = Engine::InputScript::Parse("0 down " + at + "0 up " + at, error);
        ASSERT_TRUE(script) << error;
        Engine::Input::SetScript(std::move(*script));
        AdsTest::Step();
    }
};

// Same size, and at most maxBad pixels with a channel off by more than tolerance.
inline ::testing::AssertionResult MatchesGolden(const Engine::Texture& actual, const std::string& name,
                                                int tolerance = 6, long maxBad = 200) {
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png");
    if (const char* update = std::getenv("FUSERELAY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        return actual.SavePng(golden) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "cannot write";
    }
    const auto expected = Engine::Texture::LoadPng(golden);
    if (!expected) return ::testing::AssertionFailure() << "no golden " << golden;
    if (expected->GetWidth() != actual.GetWidth() || expected->GetHeight() != actual.GetHeight())
        return ::testing::AssertionFailure() << "size differs from " << golden;
    long bad = 0;
    for (int y = 0; y < actual.GetHeight(); ++y)
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const Engine::Color32 a = actual.GetPixel(x, y);
            const Engine::Color32 e = expected->GetPixel(x, y);
            auto off = [&](int p, int q) { return (p > q ? p - q : q - p) > tolerance; };
            if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a)) ++bad;
        }
    if (bad > maxBad) {
        const auto out = std::filesystem::temp_directory_path() / (name + ".actual.png");
        actual.SavePng(out);
        return ::testing::AssertionFailure() << bad << " pixels differ from " << golden << " (actual in " << out << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace SdkViewTest
