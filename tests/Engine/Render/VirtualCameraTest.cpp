#include <gtest/gtest.h>

#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/VirtualCamera.h"

namespace {

using Engine::Vector3;

class VirtualCameraTest : public RenderTest::Fixture {};

TEST_F(VirtualCameraTest, BrainCutsToTheLiveVirtualCameraAndHoldsStillWhenNoneIsEnabled) {
    Engine::Camera* main = MakeMainCamera();
    main->GetGameObject()->AddComponent<Engine::CameraBrain>();
    Engine::Transform* target = Engine::GameObject::Create("Target")->GetTransform();
    Engine::VirtualCamera* rig = Make<Engine::VirtualCamera>("Rig", {0, 0, -10});
    rig->SetFollow(target);

    target->SetPosition({0, 2, 0});
    Frame();
    EXPECT_EQ(main->GetTransform()->GetPosition(), Vector3(0, 2, -10));
    EXPECT_EQ(rig->GetTransform()->GetPosition(), Vector3(0, 2, -10));  // the rig's own pose moved too

    // Disabled with no target: the camera stays where it was, whatever the target does.
    rig->SetEnabled(false);
    rig->SetFollow(nullptr);
    target->SetPosition({0, 7, 0});
    rig->GetTransform()->SetPosition({0, 0, -10});  // the reset pose
    Frame();
    EXPECT_EQ(main->GetTransform()->GetPosition(), Vector3(0, 2, -10));

    // Enabled again without a target: an immediate cut to its pose, no easing.
    rig->SetEnabled(true);
    Frame();
    EXPECT_EQ(main->GetTransform()->GetPosition(), Vector3(0, 0, -10));
    rig->SetFollow(target);
    Frame();
    EXPECT_EQ(main->GetTransform()->GetPosition(), Vector3(0, 7, -10));

    // A destroyed target leaves the rig's last pose.
    Engine::Object::Destroy(target->GetGameObject());
    Frame();
    EXPECT_EQ(rig->GetFollow(), nullptr);
    Frame();
    EXPECT_EQ(main->GetTransform()->GetPosition(), Vector3(0, 7, -10));
}

TEST_F(VirtualCameraTest, HighestPriorityWinsThenTheMostRecentlyEnabled) {
    Engine::VirtualCamera* a = Make<Engine::VirtualCamera>("A");
    Engine::VirtualCamera* b = Make<Engine::VirtualCamera>("B");
    EXPECT_EQ(Engine::VirtualCamera::GetLive(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Engine::VirtualCamera::GetLive(), a);
    b->SetPriority(20);
    EXPECT_EQ(Engine::VirtualCamera::GetLive(), b);
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(Engine::VirtualCamera::GetLive(), a);
}

}  // namespace
