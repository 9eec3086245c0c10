/*
 * Runs a SwimlaneGroupAimPanel without a renderer by publishing game states to it and reading back
 * its pooled GroupAimPanel objects. Lane count and aim go in through the Game::Shared statics.
 * Initialized fills the pool, Playing puts one panel per lane under the display, and Lost starts
 * the slide and the shakes. Time moves only when a test runs frames, so an expectation right after
 * a publish sees what the publish itself did.
 */
#include <climits>
#include <string>
#include <vector>

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "ScreensFixture.h"

namespace {

using namespace ScreensTest;
using Game::GroupAimPanel;
using Game::SwimlaneGroupAimPanel;

class AimPanels : public Fixture {
protected:
    // The display with its home, fed by a template whose count text reads "-" until set.
    void Build(int lanes, int aim) {
        // The level's numbers are in place before any state is published. The lane count is not
        // fixed here: a test can change it later, and the next Playing serves the new number.
        Game::Shared::s_SwimlaneCount = lanes;
        Game::Shared::s_SwimlaneGroupAim = aim;
        Engine::GameObject* home = Engine::GameObject::Create("AimHome");
        home->GetTransform()->SetLocalPosition({0.0f, 40.0f, 0.0f});
        Engine::GameObject* go = Inactive("AimDisplay");
        Display = go->AddComponent<SwimlaneGroupAimPanel>();
        Display->TargetTrans = home->GetTransform();
        Display->PanelImage = go->AddComponent<Engine::Image>();
        // The factory builds a fresh root with its own image and two texts at each call, so pooled
        // panels share no text object and a count set on one cannot show on another.
        Display->GourpAimPanelTemplate = Engine::Prefab<GroupAimPanel>([] {
            Engine::GameObject* root = Engine::GameObject::Create("GroupAimPanel");
            auto* panel = root->AddComponent<GroupAimPanel>();
            panel->PanelImage = root->AddComponent<Engine::Image>();
            panel->AimText = Engine::GameObject::Create("Aim", root->GetTransform())->AddComponent<Engine::Text>();
            panel->GroupCountText =
                Engine::GameObject::Create("Count", root->GetTransform())->AddComponent<Engine::Text>();
            panel->GroupCountText->SetText("-");
            return panel;
        });
        // As the canvas does: subscribed before its first activation, shown from Playing on.
        Display->Subscribe();
    }
    // Needed for the first Playing only. Later rounds publish Playing directly, because the
    // display is already active.
    void Play() {
        Display->GetGameObject()->SetActive(true);
        Publish(GameState::Playing);
    }
    // The index is not checked. Call this after Initialized has filled the pool, with i below
    // c_PoolSize.
    GroupAimPanel* Pool(int i) const { return Display->GetPool()[static_cast<std::size_t>(i)].Get(); }
    std::vector<std::string> Counts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < SwimlaneGroupAimPanel::c_PoolSize; ++i) texts.push_back(Pool(i)->GroupCountText->GetText());
        return texts;
    }
    // The count text is created without a position, so it rests at y 0 and any other value means
    // it is being shaken.
    float CountY(int i) const { return Pool(i)->GroupCountText->GetTransform()->GetLocalPosition().y; }

    SwimlaneGroupAimPanel* Display = nullptr;
};

TEST_F(AimPanels, PoolServesTheLanesOfEachLevelAndCountsFollowIgnitions) {
    Build(3, 4);
    Publish(GameState::Initialized);
    // Before a level is ready, the panels exist but belong to no lane: inactive, order -1 and
    // without a parent.
    for (int i = 0; i < SwimlaneGroupAimPanel::c_PoolSize; ++i) {
        ASSERT_NE(Pool(i), nullptr);
        EXPECT_FALSE(Pool(i)->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(Pool(i)->GetSwimlaneOrder(), -1);
        EXPECT_EQ(Pool(i)->GetTransform()->GetParent(), nullptr);
    }

    Publish(GameState::Ready);
    Play();
    Engine::Transform* display = Display->GetTransform();
    // Only as many panels as lanes join the display, in lane order; the rest of the pool of five
    // stays outside it.
    ASSERT_EQ(display->GetChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(display->GetChild(i), Pool(i)->GetTransform());
        EXPECT_TRUE(Pool(i)->GetGameObject()->IsActiveInHierarchy());
        EXPECT_EQ(Pool(i)->GetSwimlaneOrder(), i);
        EXPECT_EQ(Pool(i)->AimText->GetText(), "4");
    }
    // A panel never used still shows its template's count.
    EXPECT_EQ(Pool(0)->GroupCountText->GetText(), "-");

    struct Update {
        int Order, Count;
    };
    // Lane 1 counts; no panel serves order -1, 3 (a lane this level lacks) or 5.
    for (Update u : {Update{1, 2}, Update{-1, 9}, Update{3, 9}, Update{5, 9}})
        Display->SetIgintedGroupCount(u.Order, u.Count);
    // The whole pool is compared, so a 9 that landed on a wrong panel would show up as well as a
    // missing 2.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"-", "2", "-", "-", "-"}));
    // Four frames are 0.0625 s, early enough that the fade-in must still be below half.
    Frames(4);
    EXPECT_LT(Pool(0)->PanelImage->GetColor().a, 0.5f);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(Pool(0)->PanelImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(Display->PanelImage->GetColor().a, 1.0f);

    // A continue (Lost, Restore, Ready, Playing) resets every count and fades in again.
    Publish(GameState::Lost);
    Publish(GameState::Restore);
    Publish(GameState::Ready);
    Publish(GameState::Playing);
    // Only the three panels in use go to "0". The two that never served a lane keep the template's
    // "-".
    EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0", "-", "-"}));
    // No frame has run since Playing, so the alpha must drop to 0 within the publish itself and
    // not at the first tween step.
    EXPECT_FLOAT_EQ(Pool(1)->PanelImage->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(Display->PanelImage->GetColor().a, 0.0f);
    EXPECT_EQ(display->GetChildCount(), 3);

    // More lanes than panels: the display stays empty and counts go nowhere.
    Game::Shared::s_SwimlaneCount = 6;
    Publish(GameState::Lost);
    Publish(GameState::Playing);
    EXPECT_EQ(display->GetChildCount(), 0);
    EXPECT_TRUE(Display->GetWorkingPanels().empty());
    Display->SetIgintedGroupCount(0, 7);
    // Panel 0 would read "7" if it still listened for lane 0 after leaving the display.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0", "-", "-"}));
}

// Counts and Shakes hold one entry per lane and are read by index for lanes 0 to 2, so each needs
// three entries.
struct LostCase {
    int Aim;
    std::vector<int> Counts;
    std::vector<bool> Shakes;
    std::string AimText;
};

class AimPanelsAtLost : public AimPanels, public ::testing::WithParamInterface<LostCase> {};

TEST_P(AimPanelsAtLost, TheDisplaySlidesThenOnlyShortCountsShake) {
    const LostCase& c = GetParam();
    Build(3, c.Aim);
    Publish(GameState::Initialized);
    Publish(GameState::Ready);
    Play();
    for (int i = 0; i < 3; ++i) Display->SetIgintedGroupCount(i, c.Counts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Pool(0)->AimText->GetText(), c.AimText);
    Seconds(1.0f);  // the counts' pop has ended

    Publish(GameState::Lost);
    EXPECT_FLOAT_EQ(Display->GetTransform()->GetLocalPosition().y, 40.0f);
    // The waits from here on are whole numbers of 1/64 s frames: 12, 28, 10, 26 and 8. The time
    // since Lost is therefore exactly 0.1875, 0.625, 0.78125, 1.1875 and 1.3125 s, with no
    // rounding at the checks.
    Seconds(0.1875f);
    EXPECT_FLOAT_EQ(Display->GetTransform()->GetLocalPosition().y, 40.0f);  // the slide waits 0.2 s
    Seconds(0.4375f);
    EXPECT_FLOAT_EQ(Display->GetTransform()->GetLocalPosition().y, 85.0f);  // and is done by 0.6 s
    Seconds(0.15625f);                                                      // 0.78 s: no shake yet
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(CountY(i), 0.0f);
    // A shaking text can pass through 0 in a single frame, so movement is collected over the whole
    // window instead of sampled once.
    std::vector<bool> moved(3, false);
    for (int frame = 0; frame < 26; ++frame) {  // to 1.19 s
        Frame();
        for (int i = 0; i < 3; ++i)
            if (CountY(i) != 0.0f) moved[static_cast<std::size_t>(i)] = true;
    }
    // With aim 4 the lane that counted 4 has reached it and stays still, while 1 and 0 fall short.
    // With INT_MAX even 4 is short, so all three shake.
    EXPECT_EQ(moved, c.Shakes);
    Seconds(0.125f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(CountY(i), 0.0f) << "back in place: " << i;

    Publish(GameState::Restore);
    Publish(GameState::Ready);
    // Checked without running a frame: the display is put back at once, not slid back.
    EXPECT_FLOAT_EQ(Display->GetTransform()->GetLocalPosition().y, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Aims, AimPanelsAtLost,
                         ::testing::Values(LostCase{4, {4, 1, 0}, {false, true, true}, "4"},
                                           LostCase{INT_MAX, {4, 1, 0}, {true, true, true}, "∞"}),
                         [](const auto& info) { return info.param.Aim == INT_MAX ? std::string("Endless") : "Aim" + std::to_string(info.param.Aim); });

TEST_F(AimPanels, AContinueRightAfterLostKeepsTheDisplayHome) {
    Build(2, 3);
    Publish(GameState::Initialized);
    Publish(GameState::Ready);
    Play();
    Publish(GameState::Lost);
    Seconds(0.25f);  // mid-slide
    Publish(GameState::Restore);
    Publish(GameState::Ready);
    // Long enough for the rest of the slide to play out. A tween that survived the restart would
    // have carried the display to y 85 by now.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Display->GetTransform()->GetLocalPosition().y, 40.0f);
}

}  // namespace
