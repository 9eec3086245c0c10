/*
 * Drives two scrolling backgrounds frame by frame and compares their texture offsets with
 * hand-computed values. A test builds a main camera and a quad, moves the camera or a separate
 * target, runs a frame and reads the offset. With an orthographic size of 5 the view is 10 units
 * high, so a move of 1 unit scrolls by 0.1 at speed 1. The game state is shared through the
 * GameStateInfo singleton and decides when scrolling happens, so the order of state change, move
 * and frame matters in these tests.
 */
#include <vector>

#include "BaseLib/Framework/Scene/AutoFollowBackground.h"
#include "BaseLib/Framework/Scene/BackgroundFollow.h"
#include "Engine/Render/MeshRenderer.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector2;
using Engine::Vector3;
using Dir = AutoFollowBackground::BackgroundFollowDirection;

// Compares with a tolerance because offsets such as 0.1 and 0.2 come from float division and are
// not exact. The label tells which step failed, since one test calls this several times.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

class BackgroundTest : public SceneKitTest::Fixture {
protected:
    // A quad with its own material, its camera set in the scene before it wakes.
    template <class T>
    T* MakeQuad(Engine::Camera* camera) {
        Engine::GameObject* quad = Engine::GameObject::Create("Background");
        // The object stays inactive while it is assembled, so the background first wakes at
        // SetActive(true) with Camera already set. Without this it would wake before it had a
        // camera to size itself to.
        quad->SetActive(false);
        // The odd depth of 3 lets the tests see that sizing the quad to the view changes x and y
        // and keeps z.
        quad->GetTransform()->SetLocalScale({1, 1, 3});
        quad->AddComponent<Engine::MeshRenderer>();
        T* background = quad->AddComponent<T>();
        background->Camera = camera;
        quad->SetActive(true);
        return background;
    }
    static void SetState(GameState state) { GameStateInfo::GetSingleton().Update(state); }
};

// Each row gives a direction, the check flag, the sign setting, one camera move and the offset
// change expected from it. For example, Down with SameDir -1 and a move of 1 up gives 1 / 10 =
// 0.1, while Up with the same settings gives -0.1.
TEST_F(BackgroundTest, AutoFollowerScrollCases) {
    struct Case {
        Dir dir;
        bool isCheck;
        int sameDir;
        Vector3 move;
        Vector2 change;
    } cases[] = {
        {Dir::Down, false, -1, {0, 10, 0}, {0, 1}},  // one view height up: one full repeat
        {Dir::Down, false, -1, {0, -1, 0}, {0, -0.1f}},
        {Dir::Down, true, -1, {0, -1, 0}, {0, 0}},  // checked: a move the wrong way is dropped
        {Dir::Down, true, -1, {0, 1, 0}, {0, 0.1f}},
        {Dir::Up, false, -1, {0, 1, 0}, {0, -0.1f}},
        {Dir::Up, true, -1, {0, 1, 0}, {0, 0}},
        {Dir::Left, false, -1, {1, 0, 0}, {0.1f, 0}},
        {Dir::Right, false, 1, {1, 0, 0}, {0.1f, 0}},
        {Dir::Right, true, 1, {-1, 0, 0}, {0, 0}},
        {Dir::Left, false, -1, {0, 3, 0}, {0, 0}},  // off the axis
        {Dir::None, false, -1, {2, 2, 0}, {0, 0}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Every row gets a fresh scene, so no offset or camera position carries over from the row
        // before.
        StartOver();
        Engine::Camera* camera = MakeMainCamera(5.0f);
        auto* background = MakeQuad<AutoFollowBackground>(camera);
        background->Dir = c.dir;
        background->IsCheck = c.isCheck;
        background->SameDir = c.sameDir;
        SetState(GameState::Playing);
        // This frame runs before the measurement so that the follower has a starting position; the
        // difference taken below then holds the effect of c.move alone.
        Frame();
        EXPECT_EQ(AutoFollowBackground::GetFollowTrans(), camera->GetTransform());
        const Vector2 before = background->GetOffset();
        camera->GetTransform()->SetPosition(camera->GetTransform()->GetPosition() + c.move);
        Frame();
        // The label is the row's index, counted from 0, because all rows fail on this same line.
        ExpectNear(background->GetOffset() - before, c.change, std::to_string(index++).c_str());
    }
}

TEST_F(BackgroundTest, AutoFollowerScrollsOnlyWhilePlayingAndReadyResetsIt) {
    Engine::Camera* camera = MakeMainCamera(5.0f);
    auto* background = MakeQuad<AutoFollowBackground>(camera);
    Frame();
    EXPECT_EQ(background->GetTransform()->GetLocalScale(), Vector3(10, 10, 3));  // sized to the view
    Engine::Transform* eye = camera->GetTransform();

    eye->SetPosition({0, 2, -10});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0}, "before Playing");

    SetState(GameState::Playing);
    // The camera goes from 2 to 4, so the expected offset is 2 / 10 = 0.2. The move from 0 to 2
    // made before Playing is not added later; with it the offset would be 0.4.
    eye->SetPosition({0, 4, -10});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0.2f}, "Playing");

    SetState(GameState::Win);
    // Following these 5 units would bring the offset to 0.7; outside Playing it must stay at 0.2.
    eye->SetPosition({0, 9, -10});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0.2f}, "after the win");
    SetState(GameState::Ready);
    // No frame runs between the state change and this check, so the reset has to happen while
    // Ready is being delivered.
    ExpectNear(background->GetOffset(), {0, 0}, "Ready");
    eye->SetPosition({0, 0, -10});  // the rig resets
    Frame();

    // The next level starts from where the camera is now: no jump on its first frame.
    SetState(GameState::Playing);
    // The camera has dropped from 9 to 0 since the win. Measuring from an old position would show
    // up here as a negative offset, for example -0.9 from 9.
    Frame();
    ExpectNear(background->GetOffset(), {0, 0}, "first Playing frame");
    eye->SetPosition({0, 1, -10});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0.1f}, "then following");
}

// Covers both ways of having no usable view size: no camera at all, and a camera that is not
// orthographic.
TEST_F(BackgroundTest, AQuadWithoutAnOrthographicCameraIsLeftAlone) {
    auto* loose = MakeQuad<AutoFollowBackground>(nullptr);
    Engine::Camera* camera = MakeMainCamera(5.0f);
    // Must come before MakeQuad, because the quad looks at its camera when it wakes.
    camera->SetOrthographic(false);
    auto* follow = MakeQuad<BackgroundFollow>(camera);
    Frame();
    EXPECT_EQ(loose->GetTransform()->GetLocalScale(), Vector3(1, 1, 3));
    EXPECT_EQ(follow->GetTransform()->GetLocalScale(), Vector3(1, 1, 3));
    EXPECT_EQ(BackgroundFollow::GetSingleton(), nullptr);  // never initialised
    SetState(GameState::Playing);
    camera->GetTransform()->SetPosition({0, 5, -10});
    Frame();
    ExpectNear(loose->GetOffset(), {0, 0});
}

// The three calls below each spoil one argument: the target, the direction, then the speed. None
// of them may start the follower, and a later valid call must still work.
TEST_F(BackgroundTest, FollowerStartsOnlyWithATargetASpeedAndADirection) {
    Engine::Camera* camera = MakeMainCamera(5.0f);
    auto* background = MakeQuad<BackgroundFollow>(camera);
    EXPECT_EQ(BackgroundFollow::GetSingleton(), background);
    Engine::Transform* target = Engine::GameObject::Create("Target")->GetTransform();
    background->StartFollow(nullptr, FollowTargetDirection::Up, false, true, 1, {});
    background->StartFollow(target, FollowTargetDirection::None, false, true, 1, {});
    background->StartFollow(target, FollowTargetDirection::Up, false, true, 0, {});
    EXPECT_FALSE(background->IsFollowing());

    background->StartFollow(target, FollowTargetDirection::Up, false, true, 1, {});
    ASSERT_TRUE(background->IsFollowing());
    // Had this call replaced the running settings, the move down below would scroll the
    // background, as it asks for Down, without the check, at speed 5.
    background->StartFollow(target, FollowTargetDirection::Down, true, false, 5, {});  // already on: ignored
    target->SetPosition({0, -1, 0});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0}, "down, checked away");
    // The target returns from -1 to 0 and scrolls by 0.1. The dropped move down therefore still
    // updated the remembered position; measured from the old 0 there would be no change.
    target->SetPosition({0, 0, 0});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0.1f}, "up by 1");

    background->StopFollow(false);
    target->SetPosition({0, 3, 0});
    Frame();
    ExpectNear(background->GetOffset(), {0, 0.1f}, "stopped");
    // The reset works although following had already ended; the earlier StopFollow(false) had kept
    // the offset.
    background->StopFollow(true);
    ExpectNear(background->GetOffset(), {0, 0}, "reset");
}

TEST_F(BackgroundTest, FollowerScrollsOnlyInItsWorkingStatesWithoutCatchingUp) {
    Engine::Camera* camera = MakeMainCamera(5.0f);
    auto* background = MakeQuad<BackgroundFollow>(camera);
    Engine::Transform* target = Engine::GameObject::Create("Target")->GetTransform();
    SetState(GameState::Playing);
    // Speed 2 doubles the scroll: 1 / 10 * 2 = 0.2. The offset is negative because the background
    // here moves along with the target.
    background->StartFollow(target, FollowTargetDirection::Right, true, false, 2, {GameState::Playing});
    target->SetPosition({1, 0, 0});
    Frame();
    ExpectNear(background->GetOffset(), {-0.2f, 0}, "with the target");
    SetState(GameState::Lose);
    // These 3 units fall in a state that is not in the list. Catching up on them later would add
    // -0.6 and give -0.8.
    target->SetPosition({4, 0, 0});
    Frame();
    SetState(GameState::Playing);
    Frame();
    ExpectNear(background->GetOffset(), {-0.2f, 0}, "no jump after Lose");
}

}  // namespace
