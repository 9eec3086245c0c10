/*
 * Checks how the camera rig returns to its starting pose between levels. The hub shares an object
 * with the virtual camera and, unless told otherwise, adds a companion that records the poses at
 * Start and restores them on ResetPos. A reset switches following off at once and on again after a
 * short delay, so the tests step through frames of 0.125 s and look at the virtual camera, the
 * target and the main camera separately.
 */
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "Engine/Render/VirtualCamera.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector3;

// The game's rig: a virtual camera following a target, steering the main camera through a brain.
class CameraRigTest : public SceneKitTest::Fixture {
protected:
    // The follow target has to be set before the frame at the end, since only what Start finds is
    // recorded. Passing false gives a rig that had no target at that moment.
    void Build(bool withTarget = true) {
        m_Main = MakeMainCamera(5.0f, {0, 0, -10});
        m_Main->GetGameObject()->AddComponent<Engine::CameraBrain>();
        m_Target = Engine::GameObject::Create("CameraTarget")->GetTransform();
        Engine::GameObject* rig = Engine::GameObject::Create("Rig");
        rig->GetTransform()->SetPosition({0, 0, -10});
        m_Virtual = rig->AddComponent<Engine::VirtualCamera>();
        if (withTarget) m_Virtual->SetFollow(m_Target);
        m_Hub = rig->AddComponent<CameraRigHub>();
        Frame();  // Start records the poses
    }

    Engine::Camera* m_Main = nullptr;
    Engine::Transform* m_Target = nullptr;
    Engine::VirtualCamera* m_Virtual = nullptr;
    CameraRigHub* m_Hub = nullptr;
};

// The delay is 0.2 s and a frame lasts 0.125 s, so the first frame after the reset is still too
// early and the second, at 0.25 s, is the one that resumes.
TEST_F(CameraRigTest, ResetJumpsBackAndFollowsAgainAfterAFifthOfASecond) {
    Build();
    EXPECT_EQ(CameraRigHub::GetSingleton(), m_Hub);
    ASSERT_NE(m_Hub->GetResetPosition(), nullptr);  // the companion was added

    m_Target->SetPosition({0, 6, 0});
    Frame();
    EXPECT_EQ(m_Main->GetTransform()->GetPosition(), Vector3(0, 6, -10));

    // The virtual camera and the target are put back inside this call, before any frame runs.
    m_Hub->ResetPos();
    EXPECT_FALSE(m_Virtual->IsEnabled());
    EXPECT_EQ(m_Virtual->GetFollow(), nullptr);
    EXPECT_EQ(m_Virtual->GetTransform()->GetPosition(), Vector3(0, 0, -10));
    EXPECT_EQ(m_Target->GetPosition(), Vector3::Zero());

    Frame();  // 0.125 s: the main camera is left where it was
    EXPECT_FALSE(m_Virtual->IsEnabled());
    EXPECT_EQ(m_Virtual->GetFollow(), nullptr);
    EXPECT_EQ(m_Main->GetTransform()->GetPosition(), Vector3(0, 6, -10));

    Frame();  // 0.25 s: following again, cut to the start pose
    EXPECT_TRUE(m_Virtual->IsEnabled());
    EXPECT_EQ(m_Virtual->GetFollow(), m_Target);
    EXPECT_EQ(m_Main->GetTransform()->GetPosition(), Vector3(0, 0, -10));

    // Shows that following really works again and keeps its original distance: the target at
    // height 2 puts the camera at height 2, still 10 units back.
    m_Target->SetPosition({0, 2, 0});
    Frame();
    EXPECT_EQ(m_Main->GetTransform()->GetPosition(), Vector3(0, 2, -10));
}

TEST_F(CameraRigTest, NothingToResetWithoutATargetAtStart) {
    Build(false);
    m_Virtual->SetFollow(m_Target);  // set later: not recorded
    // Moves the camera off its start pose so that a reset would be visible as a jump back to
    // height 0.
    m_Virtual->GetTransform()->SetPosition({0, 4, -10});
    m_Hub->ResetPos();
    EXPECT_TRUE(m_Virtual->IsEnabled());
    EXPECT_EQ(m_Virtual->GetFollow(), m_Target);
    EXPECT_EQ(m_Virtual->GetTransform()->GetPosition(), Vector3(0, 4, -10));
}

TEST_F(CameraRigTest, NoCompanionWhenTheExtensionIsOff) {
    Engine::GameObject* rig = Engine::GameObject::Create("Rig");
    // Keeps the hub from waking until the flag below is cleared; otherwise the companion could be
    // added first.
    rig->SetActive(false);
    rig->AddComponent<Engine::VirtualCamera>();
    auto* hub = rig->AddComponent<CameraRigHub>();
    hub->NeedResetPositionExtension = false;
    rig->SetActive(true);
    Frame();
    EXPECT_EQ(hub->GetResetPosition(), nullptr);
    // Without a companion the call must do nothing. A reset that ran would have left the virtual
    // camera disabled.
    hub->ResetPos();
    EXPECT_TRUE(rig->GetComponent<Engine::VirtualCamera>()->IsEnabled());
}

}  // namespace
