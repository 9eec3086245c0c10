/*
 * Checks the floating score, first through its own Instantiate and then through ScoreInfo, which
 * is handed a template and makes copies from it. Both tests use MakeTemplate, whose builder raises
 * Built for each copy, so that a call expected to show nothing can be told from one that shows
 * something. Copies are found by their name and then checked for markup, position and lifetime.
 */
#include <gtest/gtest.h>

#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "BaseLib/Framework/App/ScoreKey.h"
#include "BaseLib/Framework/Presentation/ScoreTween.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class ScoreTweenTest : public PresentationTest::Fixture {
protected:
    // The floating score's template object (inactive), whose builder makes copies named
    // "Floating" that fly with a 0.5 s move; Built counts the copies.
    ScoreTween* MakeTemplate() {
        // Kept in a member because the builder holds just a weak pointer to it and locks that on
        // each build. A shared capture would form a cycle. A second call replaces the member, and
        // a template from the first call then has nothing to lock, so use one template per test.
        m_Prefab = std::make_shared<Engine::Prefab<ScoreTween>>();
        *m_Prefab = Engine::Prefab<ScoreTween>([templ = std::weak_ptr(m_Prefab), this] {
            ++Built;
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
        // The template itself stays inactive, so it neither flies nor is found under the name of
        // its copies.
        auto* tween = Inactive("Template")->AddComponent<ScoreTween>();
        tween->Template = *m_Prefab;
        return tween;
    }

    int Built = 0;

private:
    std::shared_ptr<Engine::Prefab<ScoreTween>> m_Prefab;
};

TEST_F(ScoreTweenTest, FloatingScoreFliesAndDestroysItself) {
    ScoreTween* tween = MakeTemplate();
    int& built = Built;

    // Zero is filtered out before the builder runs.
    tween->Instantiate(0, {}, {}, Engine::Quaternion::Identity(), "", false, 11);
    EXPECT_EQ(built, 0);
    tween->Instantiate(25, {0, 0, 0}, {0, 3, 0}, Engine::Quaternion::Identity(), "", false, 11);
    ASSERT_EQ(built, 1);
    Engine::GameObject* copy = Engine::GameObject::Find("Floating");
    ASSERT_NE(copy, nullptr);
    // Watches the copy's lifetime, since the raw pointer can't be used once the copy is destroyed.
    Engine::Ref<Engine::GameObject> ref(copy);
    EXPECT_EQ(copy->GetComponent<Engine::RichTextLabel>()->GetText(), "<sprite index=2><sprite index=5>");
    // After 0.25 seconds the copy is between y 0 and 3; at 0.625 seconds the 0.5 second move is
    // over and the copy is gone.
    Frames(2);
    EXPECT_GT(copy->GetTransform()->GetPosition().y, 0.0f);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(ScoreTweenTest, ScoreInfoShowsFloatingScoresFromTheTemplateItWasGiven) {
    ScoreInfo& info = ScoreInfo::GetSingleton();
    const Engine::Quaternion none = Engine::Quaternion::Identity();
    // Showing a score before InitScoreTween is allowed and has no effect.
    info.ShowScoreTween(25, {}, {}, none, "", false, 11);
    EXPECT_EQ(Built, 0) << "no template yet";

    ScoreTween* scoreTweenTemplate = MakeTemplate();
    info.InitScoreTween(scoreTweenTemplate);
    info.ShowScoreTween(0, {}, {}, none, "", false, 11);
    EXPECT_EQ(Built, 0) << "a score of 0 floats nowhere";
    // No frame runs before the checks below, so the copy is still at its start, y 2, while its
    // move already holds the target, y 5.
    info.ShowScoreTween(7, {1, 2, 0}, {1, 5, 0}, none, "", false, 11);
    ASSERT_EQ(Built, 1);
    Engine::GameObject* copy = Engine::GameObject::Find("Floating");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->GetPosition().y, 2.0f);
    EXPECT_EQ(copy->GetComponent<Engine::RichTextLabel>()->GetText(), "<sprite index=7>");
    EXPECT_EQ(copy->GetComponent<Reusability::MoveTween>()->EndPos.y, 5.0f);

    // m_Prefab is still alive here, so a copy could be built; it is the destroyed template object
    // that makes ScoreInfo show nothing. The frame lets the destruction take effect first.
    Engine::Object::Destroy(scoreTweenTemplate->GetGameObject());
    Frame();
    info.ShowScoreTween(7, {}, {}, none, "", false, 11);
    EXPECT_EQ(Built, 1) << "the template is gone";
}

}  // namespace
