/*
 * Follows a score from an update in ScoreInfo to the text on screen, through three displays: a
 * panel subscribed by its canvas, a scoreboard that reads the value when enabled, and a label that
 * plays a scale pop. Scores go in through the Score helper and the text is read back directly.
 * Object removal and tweens need frames to take effect, so the tests run Frame between a change
 * and its check.
 */
#include <filesystem>
#include <string>

#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/ScoreKey.h"
#include "BaseLib/Framework/Presentation/ScorePanel.h"
#include "BaseLib/Framework/Presentation/ScoreScaleLabel.h"
#include "BaseLib/Framework/Presentation/UICanvas.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StateReset.h"
#include "Engine/UI/Text.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
namespace fs = std::filesystem;

class TestCanvas final : public UICanvas {};

// Score records come from an empty data directory of the test's own.
class ScoreDisplayTest : public PanelsTest::Fixture {
protected:
    // The base set-up runs first, so the data paths set here are the ones in force when a test
    // first touches the scores.
    void SetUp() override {
        Fixture::SetUp();
        m_Root = fs::temp_directory_path() / ("scores-" + std::to_string(::getpid()));
        DirectoryHub::SetPlatformPaths((m_Root / "data").string(), (m_Root / "assets").string());
    }
    void TearDown() override {
        Engine::ResetProcessState();  // the score saves are written before the directory goes
        // With an error code, a failed removal is ignored instead of throwing out of the
        // tear-down.
        std::error_code ignored;
        fs::remove_all(m_Root, ignored);
    }
    // The last argument, false, makes the value replace the stored one: 5 followed by 7 shows 7,
    // not 12.
    static void Score(ScoreKey key, int value) { ScoreInfo::GetSingleton().UpdateScore(BoxEnum(key), value, false); }

    fs::path m_Root;
};

TEST_F(ScoreDisplayTest, ScorePanelShowsTheScoreOnlyWhenAKeyWasUpdated) {
    Engine::Text* text = nullptr;
    ScorePanel* hidden = nullptr;
    TestCanvas* canvas = nullptr;
    // The whole tree is built inside the scene load, so the canvas finds its panels when it
    // subscribes them. The hidden panel sits under an inactive parent and therefore doesn't wake,
    // yet it is subscribed too.
    Engine::Scene::Load([&] {
        canvas = Make<TestCanvas>("UI");
        auto* panel = Make<ScorePanel>("Score", canvas);
        text = panel->GetGameObject()->AddComponent<Engine::Text>();
        text->SetText("-");
        panel->ScoreText = text;
        Engine::GameObject* off = Engine::GameObject::Create("Off", canvas->GetTransform());
        off->SetActive(false);
        hidden = Make<ScorePanel>("Never woken", off->GetTransform());
    });
    EXPECT_EQ(text->GetText(), "-");  // subscribed by the canvas; no key updated yet
    Score(ScoreKey::Score, 5);
    EXPECT_EQ(text->GetText(), "5");
    Score(ScoreKey::Count, 9);  // another key: the Score value is shown again
    EXPECT_EQ(text->GetText(), "5");
    ScoreInfo::GetSingleton().Reset();  // no updated key: unchanged
    EXPECT_EQ(text->GetText(), "5");

    // A subscribed panel that never woke, destroyed before its canvas, leaves the list.
    Engine::Object::Destroy(hidden->GetGameObject());
    Frame();
    Score(ScoreKey::Score, 7);
    EXPECT_EQ(text->GetText(), "7");
    // The text dies with the canvas, so nothing is read after this; the last update just has to
    // pass without reaching a destroyed panel.
    Engine::Object::Destroy(canvas->GetGameObject());
    Frame();
    Score(ScoreKey::Score, 8);
}

TEST_F(ScoreDisplayTest, ScoreboardShowsTheScoreAtEachEnable) {
    Score(ScoreKey::Score, 12);
    Engine::GameObject* go = Engine::GameObject::Create("Board");
    // The object stays inactive until ScoreText is set, because enabling it is what copies the
    // score into the text.
    go->SetActive(false);
    auto* text = go->AddComponent<Engine::Text>();
    go->AddComponent<ScoreboardPanel>()->ScoreText = text;
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), "12");
    // The board does not follow updates while it is enabled; 3 appears after it is switched off
    // and on.
    Score(ScoreKey::Score, 3);
    EXPECT_EQ(text->GetText(), "12");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), "3");
}

TEST_F(ScoreDisplayTest, ScaleLabelPopsAndSnapsBack) {
    auto* text = Make<Engine::Text>("Count");
    ScoreScaleLabel label(text, 1.1f, 0.25f);
    label.UpdateScore(3);
    EXPECT_EQ(text->GetText(), "3");
    // One frame is half of the 0.25 second pop, so the scale is above 1. Two more bring the total
    // to 0.375 seconds, past the end, and the scale must be exactly one again.
    Frame(0.125f);
    EXPECT_GT(text->GetTransform()->GetLocalScale().x, 1.0f);
    Frames(2, 0.125f);
    EXPECT_EQ(text->GetTransform()->GetLocalScale(), Engine::Vector3::One());
    EXPECT_TRUE(label.GetTweener().IsActive());  // kept for the next pop

    label.UpdateScore(4);
    Frame(0.125f);
    EXPECT_EQ(text->GetText(), "4");
    EXPECT_GT(text->GetTransform()->GetLocalScale().x, 1.0f);

    auto* still = Make<Engine::Text>("Still");
    still->SetText("0");
    // With a duration of 0 the update does nothing at all, so even the text keeps its "0".
    ScoreScaleLabel flat(still, 1.1f, 0.0f);
    flat.UpdateScore(5);
    EXPECT_EQ(still->GetText(), "0");
    // A label without a text control accepts updates.
    ScoreScaleLabel none(nullptr, 1.1f, 0.2f);
    none.UpdateScore(1);
}

}  // namespace
