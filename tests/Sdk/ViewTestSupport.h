#pragma once

// A headless world for the SDK stand-ins' views: the UI layer on the 540 x 960 screen, the ads
// server with a deterministic profile (fills after 1 s), taps through the frame's input step, and
// golden pictures in golden/ beside this file (FUSERELAY_UPDATE_GOLDEN=1 writes them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Ads/AdsTestSupport.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIModule.h"
#include "Sdk/Consent/ConsentDialog.h"
#include "Support/GoldenFile.h"
#include "Support/SourceTree.h"

namespace SdkViewTest {

struct Fixture : ::testing::Test {
    void SetUp() override {
        Sdk::Ads::HouseAdServer::Configure(AdsTest::DeterministicConfig());
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::UIModule::Install();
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
    return TestSupport::MatchesGoldenFile(
        actual, TestSupport::SourceTree() / "tests" / "Sdk" / "golden" / (name + ".png"), tolerance, maxBad);
}

}  // namespace SdkViewTest
