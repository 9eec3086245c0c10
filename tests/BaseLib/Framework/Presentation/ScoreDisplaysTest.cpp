/*
 * Checks score panels, the popping score label and the floating score against a ScoreInfo that is
 * rebuilt for each test. Values enter through UpdateScore and come out as text on plain or rich
 * labels. Here the panel is subscribed by hand, without a canvas, and the floating score is built
 * from a prefab that creates its objects in code.
 */
#include <gtest/gtest.h>

#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "BaseLib/Framework/App/ScoreKey.h"
#include "BaseLib/Framework/Presentation/ScoreDisplays.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class ScoreDisplays : public PresentationTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Drops any scores held from an earlier test, after the base has pointed the data paths at
        // the new directory.
        ScoreInfo::ResetSingletonForTests();
    }
    void TearDown() override {
        // The base goes first because it writes pending saves before removing the directory; the
        // singleton is dropped after that.
        Fixture::TearDown();
        ScoreInfo::ResetSingletonForTests();
    }
};

TEST_F(ScoreDisplays, PanelsShowTheCurrentScore) {
    auto* text = Engine::GameObject::Create("Score")->AddComponent<Engine::Text>();
    text->SetText("-");
    // Inactive until its text is assigned, so the panel's creation hooks find the reference in
    // place.
    Engine::GameObject* go = Inactive("Panel");
    auto* panel = go->AddComponent<ScorePanel>();
    panel->ScoreText = Engine::Ref<Engine::Text>(text);
    go->SetActive(true);
    panel->Subscribe();  // the current value arrives at once, without a key: unchanged
    EXPECT_EQ(text->GetText(), "-");
    ScoreInfo::GetSingleton().UpdateScore(BoxEnum(ScoreKey::Score), 12, false);
    EXPECT_EQ(text->GetText(), "12");
    // The last argument, true, adds to the stored value: 12 + 5 = 17. With false, as above, the
    // value replaces it.
    ScoreInfo::GetSingleton().UpdateScore(BoxEnum(ScoreKey::Score), 5, true);
    EXPECT_EQ(text->GetText(), "17");

    // A destroyed panel has left the subscription: publishing reaches nobody dead.
    Engine::Object::Destroy(go);
    Frame();
    // The stored score becomes 18 while the text stays at 17, as no panel is listening. The
    // scoreboard then shows 18, which proves that the update was recorded.
    ScoreInfo::GetSingleton().UpdateScore(BoxEnum(ScoreKey::Score), 1, true);
    EXPECT_EQ(text->GetText(), "17");

    Engine::GameObject* board = Inactive("Board");
    auto* boardPanel = board->AddComponent<ScoreboardPanel>();
    boardPanel->ScoreText = Engine::Ref<Engine::Text>(text);
    board->SetActive(true);
    EXPECT_EQ(text->GetText(), "18");
}

TEST_F(ScoreDisplays, ScaleLabelPopsAndResets) {
    auto* text = Engine::GameObject::Create("Count")->AddComponent<Engine::Text>();
    ScoreScaleLabel label(text, 1.1f, 0.2f);
    label.UpdateScore(3);
    EXPECT_EQ(text->GetText(), "3");
    // Half of the 0.2 second pop has passed here; after two more frames it is over and the scale
    // is back to one.
    Frame(0.1f);
    EXPECT_GT(text->GetTransform()->GetLocalScale().x, 1.0f);
    Frames(2, 0.1f);
    EXPECT_EQ(text->GetTransform()->GetLocalScale(), Engine::Vector3(1, 1, 1));

    text->SetText("7");
    // A zero duration turns the update off, text included, so "7" stays.
    ScoreScaleLabel still(text, 1.1f, 0.0f);
    still.UpdateScore(4);
    EXPECT_EQ(text->GetText(), "7");
}

TEST_F(ScoreDisplays, FloatingScoreFliesAndDestroysItself) {
    int built = 0;
    // The builder needs the prefab it is stored in, to hand it to each copy. It captures a weak
    // pointer, as a shared one would keep the prefab alive through itself. This local must
    // therefore outlive every build, and so must the counter captured by reference.
    auto templ = std::make_shared<Engine::Prefab<ScoreTween>>();
    *templ = Engine::Prefab<ScoreTween>([templ = std::weak_ptr(templ), &built] {
        ++built;
        Engine::GameObject* go = Engine::GameObject::Create("Floating");
        auto* move = go->AddComponent<Reusability::MoveTween>();
        move->Duration = 0.5f;
        move->DoOnEnable = true;
        auto* label = go->AddComponent<Engine::RichTextLabel>();
        auto* score = go->AddComponent<ScoreTween>();
        score->RichText = Engine::Ref<Engine::RichTextLabel>(label);
        score->Template = *templ.lock();
        return score;
    });
    Engine::GameObject* source = Inactive("Template");
    auto* tween = source->AddComponent<ScoreTween>();
    tween->Template = *templ;

    // A score of 0 builds no copy.
    tween->Instantiate(0, {}, {}, Engine::Quaternion::Identity(), "", false, 11);
    EXPECT_EQ(built, 0);
    tween->Instantiate(25, {0, 0, 0}, {0, 3, 0}, Engine::Quaternion::Identity(), "", false, 11);
    ASSERT_EQ(built, 1);
    Engine::GameObject* copy = Engine::GameObject::Find("Floating");
    ASSERT_NE(copy, nullptr);
    // The reference turns false once the object is destroyed, where the raw pointer would dangle.
    Engine::Ref<Engine::GameObject> ref(copy);
    EXPECT_EQ(copy->GetComponent<Engine::RichTextLabel>()->GetText(), "<sprite index=2><sprite index=5>");
    // Two frames are 0.25 of the 0.5 second move, so the copy is on its way up. Three more make
    // 0.625 seconds, after which it has removed itself.
    Frames(2);
    EXPECT_GT(copy->GetTransform()->GetPosition().y, 0.0f);
    Frames(3);
    EXPECT_FALSE(ref);
}

}  // namespace
