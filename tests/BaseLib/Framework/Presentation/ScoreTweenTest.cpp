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
    void SetUp() override {
        Fixture::SetUp();
        ScoreInfo::ResetSingletonForTests();
    }
    void TearDown() override {
        Fixture::TearDown();
        ScoreInfo::ResetSingletonForTests();
    }
};

TEST_F(ScoreTweenTest, FloatingScoreFliesAndDestroysItself) {
    int built = 0;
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

    tween->Instantiate(0, {}, {}, Engine::Quaternion::Identity(), "", false, 11);
    EXPECT_EQ(built, 0);
    tween->Instantiate(25, {0, 0, 0}, {0, 3, 0}, Engine::Quaternion::Identity(), "", false, 11);
    ASSERT_EQ(built, 1);
    Engine::GameObject* copy = Engine::GameObject::Find("Floating");
    ASSERT_NE(copy, nullptr);
    Engine::Ref<Engine::GameObject> ref(copy);
    EXPECT_EQ(copy->GetComponent<Engine::RichTextLabel>()->GetText(), "<sprite index=2><sprite index=5>");
    Frames(2);
    EXPECT_GT(copy->GetTransform()->GetPosition().y, 0.0f);
    Frames(3);
    EXPECT_FALSE(ref);
}

}  // namespace
