/*
 * Checks the banner that shows the aim before a level, built from sprite tags, with one tween
 * sequence for the label and one for the brackets. Build creates the asset tree first and then the
 * inactive banner. Show writes level and aim into Game::Shared and activates the banner, which
 * reads them and starts both sequences. Hide has to come between two showings, since activating an
 * already active object would not start anything.
 */
#include <climits>
#include <string>

#include "Engine/UI/Image.h"
#include "Engine/UI/RichText.h"
#include "Game/AssetTree.h"
#include "Game/Screens/ReadyTextPanel.h"
#include "ScreensFixture.h"

namespace {

using namespace ScreensTest;

class ReadyBanner : public Fixture {
protected:
    // Ten pictures in each collection row: LevelMax 20. The label rests at y 100, the brackets
    // at y 300.
    void Build() {
        Engine::GameObject* tree = Inactive("AssetTree");
        auto* assets = tree->AddComponent<Game::AssetTree>();
        assets->IceCreamAtlas = Atlas("ice", 10);
        assets->RewardIceCreamAtlas = Atlas("reward", 10);
        tree->SetActive(true);

        Engine::GameObject* go = Inactive("ReadyPanel");
        Banner = go->AddComponent<Game::ReadyTextPanel>();
        Engine::GameObject* label = Engine::GameObject::Create("GroupAimText", go->GetTransform());
        label->GetTransform()->SetLocalPosition({0.0f, 100.0f, 0.0f});
        Banner->GroupAimText = label->AddComponent<Engine::RichTextLabel>();
        Engine::GameObject* brackets = Engine::GameObject::Create("Brackets", go->GetTransform());
        brackets->GetTransform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
        Banner->TargetImage = brackets->AddComponent<Engine::Image>();
    }
    // The statics are written before activation because the text is made during it; changing them
    // afterwards is not tested here.
    void Show(int level, int aim) {
        Game::Shared::s_Level = level;
        Game::Shared::s_SwimlaneGroupAim = aim;
        Banner->GetGameObject()->SetActive(true);
    }
    void Hide() { Banner->GetGameObject()->SetActive(false); }
    Engine::Transform* Label() const { return Banner->GroupAimText->GetTransform(); }
    Engine::Transform* Brackets() const { return Banner->TargetImage->GetTransform(); }

    Game::ReadyTextPanel* Banner = nullptr;
};

TEST_F(ReadyBanner, ShowsTheAimAsItStandsAtEachShowing) {
    Build();
    struct Case {
        int Level, Aim;
        const char* Text;
    };
    // Each digit becomes its own sprite, with the digit as index: 12 gives 1 then 2, and 20 gives
    // 2 then 0. INT_MAX is shown as the single sprite 10 instead of its digits. The last case
    // returns to a plain 3, so nothing may linger from the one before.
    const Case cases[] = {
        {12, 12, "<sprite index=1><sprite index=2>"},
        {20, 20, "<sprite index=2><sprite index=0>"},
        {21, INT_MAX, "<sprite index=10>"},  // beyond the collection: unreachable
        {3, 3, "<sprite index=3>"},
    };
    for (const Case& c : cases) {
        Show(c.Level, c.Aim);
        EXPECT_EQ(Banner->GroupAimText->GetText(), c.Text) << c.Level;
        Hide();
    }
}

TEST_F(ReadyBanner, EachShowingReplaysBothSequencesFromTheirStart) {
    Build();
    // The second pass starts from what the first left behind: scale 0 and the label at y -400. It
    // passes only if showing the banner restores the resting values.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Show(5, 5);
        // No frame has run yet, so these are the values set by the activation itself.
        EXPECT_FLOAT_EQ(Brackets()->GetLocalPosition().y, -600.0f);  // rises from below
        EXPECT_FLOAT_EQ(Label()->GetLocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(Label()->GetLocalPosition().y, 100.0f);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(Brackets()->GetLocalPosition().y, 300.0f);
        EXPECT_FLOAT_EQ(Label()->GetLocalPosition().y, 100.0f);  // the shake ends where it began
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(Label()->GetLocalScale().x, 1.0f);  // the shrink starts at 1.0 s
        Seconds(0.25f);
        EXPECT_LT(Label()->GetLocalScale().x, 1.0f);
        EXPECT_LT(Label()->GetLocalPosition().y, 100.0f);
        // Twenty frames, which brings the total to 1.5625 s. By then the label has dropped 500
        // from its resting y of 100 and both objects have shrunk to nothing.
        Seconds(0.3125f);
        EXPECT_FLOAT_EQ(Label()->GetLocalScale().x, 0.0f);
        EXPECT_FLOAT_EQ(Label()->GetLocalPosition().y, -400.0f);
        EXPECT_FLOAT_EQ(Brackets()->GetLocalScale().x, 0.0f);
        EXPECT_TRUE(Banner->GetTextSequence().IsComplete());
        EXPECT_TRUE(Banner->GetBracketsSequence().IsComplete());
        Hide();
    }
}

}  // namespace
