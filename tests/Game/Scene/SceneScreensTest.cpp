// The screens of the scene as fuserelay builds it, driven through their states: the aim display
// shows only the current attempt, one tile over each lane, and leaves the view at a loss; the end
// screen's start button keeps its place; every offer says what it gives from its first frame; the
// gift box leaves after the flight instead of vanishing with its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Game/FireSwimlaneC.h"
#include "Game/Screens/GroupAimPanel.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Screens/UnpackPanels.h"
#include "LoadedScene.h"

namespace {

using namespace GameTest;

class SceneScreens : public LoadedScene {
protected:
    static void Store(const char* key, int value) {
        Framework::ConfigData::GetSingleton().Set(key, Framework::ConfigValue(int32_t{value}));
    }
    // Both collection rows complete: no level-up picture to fly, and the bonus offer shows (its
    // donate picture) whether or not an ad is ready.
    static void StoreCompleteRows() {
        Store(Game::UnpackByUpgradePanel::c_UnpackCountKey, 20);
        Store(Game::UnpackByRewardPanel::c_UnpackCountKey, 10);
    }
    static void Go(GameState state) { Framework::GameStateInfo::GetSingleton().Update(state); }

    // Where an element's centre lands in the window, in pixels from the bottom left.
    static Engine::Vector3 OnScreen(Engine::GameObject* go) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return Engine::Camera::GetMain()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    // Frames until the state comes, every tap hint closed by a press on it as it shows.
    static bool PlayUntil(GameState state, float seconds) {
        return RunUntil(
            [state] {
                if (Game::TapOperationGuide* guide = Game::TapOperationGuide::GetSingleton(); guide && guide->IsShown())
                    guide->CanvasPointerEvent->Down.Raise({}, {}, nullptr);
                return State() == state;
            },
            seconds);
    }
    static std::vector<Game::GroupAimPanel*> Tiles() {
        std::vector<Game::GroupAimPanel*> tiles;
        Engine::Transform* display = Game::SwimlaneGroupAimPanel::GetSingleton()->GetTransform();
        for (int i = 0; i < display->GetChildCount(); ++i)
            if (auto* tile = display->GetChild(i)->GetGameObject()->GetComponent<Game::GroupAimPanel>();
                tile && tile->GetGameObject()->IsActiveInHierarchy())
                tiles.push_back(tile);
        return tiles;
    }
    // The text a button's picture carries, line breaks read as spaces.
    static std::string Says(Engine::GameObject* offer) {
        auto* button = offer->GetComponent<Engine::Button>();
        if (!button || !button->GetTargetGraphic()) return {};
        for (Engine::Text* text : button->GetTargetGraphic()->GetGameObject()->GetComponentsInChildren<Engine::Text>(true)) {
            std::string said = text->GetText();
            std::replace(said.begin(), said.end(), '\n', ' ');
            if (!said.empty()) return said;
        }
        return {};
    }
};

TEST_F(SceneScreens, TheAimDisplayShowsOnlyThisAttemptWithATileOverEachLane) {
    Store(Game::Shared::c_LevelKey, 4);
    LoadToInitialized();
    Engine::GameObject* hud = Named("HudAnchor");
    Engine::GameObject* bar = Named("SwimlaneGroupAimPanel");
    ASSERT_TRUE(hud && bar);
    EXPECT_FALSE(hud->IsActiveInHierarchy()) << "no aim display on the start screen";

    StartLevel();
    ASSERT_EQ(State(), GameState::Ready);
    EXPECT_FALSE(hud->IsActiveInHierarchy()) << "the ready banner stands alone";
    ASSERT_TRUE(PlayUntil(GameState::Playing, 10.0f));
    ASSERT_TRUE(hud->IsActiveInHierarchy());

    std::vector<float> laneX(static_cast<std::size_t>(Game::Shared::s_SwimlaneCount), -1.0f);
    for (Engine::GameObject* go : Everything())
        if (auto* lane = go->GetComponent<Game::FireSwimlaneC>(); lane && go->IsActiveInHierarchy())
            laneX.at(static_cast<std::size_t>(lane->GetModel()->Order)) =
                Engine::Camera::GetMain()->WorldToScreenPoint(go->GetTransform()->GetPosition()).x;
    const std::vector<Game::GroupAimPanel*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), laneX.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE("lane " + std::to_string(i));
        // Only the lane whose fuse was lit first has ignited a group yet.
        EXPECT_EQ(tiles[i]->GroupCountText->GetText(), static_cast<int>(i) == Game::Shared::s_FirstSwimlaneOrder ? "1" : "0");
        EXPECT_EQ(tiles[i]->AimText->GetText(), "4");
        EXPECT_NEAR(OnScreen(tiles[i]->GetGameObject()).x, laneX[i], 1.0f) << "the tile stands over its lane";
    }

    // Nobody relays: the fire burns out, and once the display has slid away nothing of it shows.
    ASSERT_TRUE(PlayUntil(GameState::Lost, 60.0f));
    Frames(64);
    Engine::Canvas::ForceUpdateCanvases();
    const auto corners = Engine::RectTransform::Of(bar)->GetWorldCorners();
    EXPECT_GE(Engine::Camera::GetMain()->WorldToScreenPoint(corners[0]).y, Engine::Screen::GetHeight() - 0.5f)
        << "its lower edge above the top of the view";

    // Given up: the same level again. Its ready banner shows no counts of the attempt before, and
    // the display comes back counting from 0.
    Go(GameState::Over);
    ASSERT_TRUE(RunUntil([] { return State() == GameState::Ready; }, 2.0f));
    EXPECT_FALSE(hud->IsActiveInHierarchy()) << "the last attempt's counts must not show at the next start";
    ASSERT_TRUE(PlayUntil(GameState::Playing, 10.0f));
    const std::vector<Game::GroupAimPanel*> again = Tiles();
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i]->GroupCountText->GetText(), static_cast<int>(i) == Game::Shared::s_FirstSwimlaneOrder ? "1" : "0");
}

TEST_F(SceneScreens, TheEndScreensStartButtonKeepsItsPlaceWhateverIsOffered) {
    Store(Game::Shared::c_LevelKey, 4);
    StoreCompleteRows();
    LoadToInitialized();
    Go(GameState::Upgrade);
    Frame();
    Engine::GameObject* buttons = Named("WonButtonsPanel");
    Engine::GameObject* offer = Named("RewardButton");
    ASSERT_TRUE(buttons && offer);
    Engine::GameObject* start = buttons->GetTransform()->GetChild(0)->GetGameObject();
    ASSERT_EQ(start->GetName(), "BtnRestart");
    ASSERT_TRUE(start->IsActiveInHierarchy());
    ASSERT_TRUE(offer->IsActiveInHierarchy()) << "the bonus offer shows beside it";

    const Engine::Vector3 withOffer = OnScreen(start);
    offer->SetActive(false);
    const Engine::Vector3 alone = OnScreen(start);
    EXPECT_NEAR(alone.x, withOffer.x, 0.5f);
    EXPECT_NEAR(alone.y, withOffer.y, 0.5f);
}

TEST_F(SceneScreens, EveryOfferSaysWhatItGivesFromItsFirstFrame) {
    Store(Game::Shared::c_LevelKey, 4);
    StoreCompleteRows();
    LoadToInitialized();
    Go(GameState::Upgrade);
    Engine::GameObject* bonus = Named("RewardButton");
    ASSERT_TRUE(bonus && bonus->IsActiveInHierarchy());
    ASSERT_TRUE(Named("Countdown")->IsActiveInHierarchy()) << "its countdown has just begun";
    Engine::Graphic* face = bonus->GetComponent<Engine::Button>()->GetTargetGraphic();
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->GetGameObject()->IsActiveInHierarchy()) << "the button's picture shows at once";
    EXPECT_GT(face->GetColor().a, 0.0f);

    const struct {
        const char* Offer;
        const char* Says;
    } c_Offers[] = {
        {"RewardButton", "Bonus ice cream"},  // a rewarded ad: a picture of the bonus row
        {"BtnReward", "Continue"},            // a rewarded ad: the level again, and a spare continue
        {"BtnRestore", "Continue"},           // a free continue
    };
    for (const auto& c : c_Offers) {
        Engine::GameObject* offer = Named(c.Offer);
        ASSERT_TRUE(offer) << c.Offer;
        EXPECT_EQ(Says(offer), c.Says) << c.Offer;
    }
}

TEST_F(SceneScreens, TheGiftBoxShrinksAwayAfterTheIceCreamHasFlown) {
    LoadToInitialized();  // a first start: level 1 unpacks the second level-up picture
    Go(GameState::Upgrade);
    Engine::GameObject* unpack = Named("UnpackPanel");
    Engine::GameObject* lid = Named("GiftBoxLid");
    ASSERT_TRUE(unpack && lid);
    ASSERT_TRUE(unpack->IsActiveInHierarchy());
    Frames(32);  // the box has popped up
    const float shown = lid->GetTransform()->GetLossyScale().x;
    ASSERT_GT(shown, 0.0f);

    ASSERT_TRUE(RunUntil([&] { return !unpack->IsActiveInHierarchy(); }, 3.0f));
    EXPECT_TRUE(Named("WonButtonsPanel")->IsActiveInHierarchy());
    EXPECT_TRUE(lid->IsActiveInHierarchy()) << "the box is still there in the frame its panel went";
    EXPECT_NEAR(lid->GetTransform()->GetLossyScale().x, shown, shown * 0.01f);
    Frames(8);
    EXPECT_GT(lid->GetTransform()->GetLossyScale().x, shown * 0.5f) << "it leaves over several frames";
    Frames(32);
    EXPECT_NEAR(lid->GetTransform()->GetLossyScale().x, 0.0f, 1e-6f) << "and is gone half a second later";
}

}  // namespace
