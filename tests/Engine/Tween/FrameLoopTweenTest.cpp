#include <gtest/gtest.h>

#include "../Core/CoreFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

namespace {

using namespace Engine;

// Tweens on real transforms, driven by the frame loop's tween step.
class FrameLoopTweens : public CoreTest::Fixture {
protected:
    void SetUp() override {
        CoreTest::Fixture::SetUp();
        TweenManager::Reset();
        TweenManager::InstallFrameHook();
    }
    void TearDown() override {
        TweenManager::Reset();
        CoreTest::Fixture::TearDown();
    }
};

TEST_F(FrameLoopTweens, WorldMoveUnderAScaledParentAndLocalMoveAgree) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    GameObject* other = GameObject::Create("Other", parent->GetTransform());

    Tweens::Move(child->GetTransform(), Vector3(14, 4, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMove(other->GetTransform(), Vector3(2, 2, 0), 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(child->GetTransform()->GetPosition().x, 12.0f, 1e-4f);
    EXPECT_NEAR(other->GetTransform()->GetPosition().x, 12.0f, 1e-4f);  // local 1 * scale 2 + 10
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, 4.0f, 1e-4f);
    EXPECT_NEAR(other->GetTransform()->GetLocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(FrameLoopTweens, TimeScaleZeroHoldsScaledTweensOnly) {
    GameObject* a = GameObject::Create("Scaled");
    GameObject* b = GameObject::Create("Unscaled");
    Tweens::MoveX(a->GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(b->GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(a->GetTransform()->GetPosition().x, 0.0f);
    EXPECT_NEAR(b->GetTransform()->GetPosition().x, 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);
}

TEST_F(FrameLoopTweens, DestroyedTargetKillsTheTweenWithoutCallbacks) {
    GameObject* go = GameObject::Create("Doomed");
    int completed = 0;
    Tween t = Tweens::MoveX(go->GetTransform(), 5.0f, 0.5f).OnComplete([&] { ++completed; });
    Frame(0.1f);
    Object::Destroy(go);
    Frame(0.1f);  // destroyed at the end of this frame
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
}

}  // namespace
