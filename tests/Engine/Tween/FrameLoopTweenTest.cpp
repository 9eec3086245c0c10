/*
 * Runs tweens through whole frames on real game objects, to check how the tween step fits in with
 * transforms, time scale, object destruction and the other steps of a frame. The fixture installs
 * the tween hook, and Frame then advances the engine by a given time. The longest test starts the
 * same half-second delay from several places in a frame and compares the measured lengths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../Core/CoreFixture.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"

namespace {

using namespace Engine;

// Tweens on real transforms, driven by the frame loop's tween step.
class FrameLoopTweens : public CoreTest::Fixture {
protected:
    void SetUp() override {
        CoreTest::Fixture::SetUp();
        // Without this hook Frame would not tick the tweens, and the expected positions would
        // never be reached.
        TweenManager::InstallFrameHook();
    }
};

TEST_F(FrameLoopTweens, WorldMoveUnderAScaledParentAndLocalMoveAgree) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    GameObject* other = GameObject::Create("Other", parent->GetTransform());

    // The child starts at the parent's world position, x = 10, so halfway to 14 it is at 12. The
    // other tween works in local space, where the parent's scale doubles its travel.
    Tweens::Move(child->GetTransform(), Vector3(14, 4, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMove(other->GetTransform(), Vector3(2, 2, 0), 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(child->GetTransform()->GetPosition().x, 12.0f, 1e-4f);
    EXPECT_NEAR(other->GetTransform()->GetPosition().x, 12.0f, 1e-4f);  // local 1 * scale 2 + 10
    // Six more frames make 1.1 s, so rounding in the summed steps cannot leave the one-second
    // tweens just short of their ends.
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
    // The time scale is process-wide, so it is put back before the test ends.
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
    // The handle outlives its target, and asking it is still allowed: it just reports that the
    // tween is gone.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
}

// Runs a hook once, in the frame whose number it is given.
class UpdateOnce : public Behaviour {
public:
    std::int64_t OnFrame = -1;
    std::function<void()> Hook;
    void Update() override {
        // An empty std::function throws when called, so Hook is tested before the call.
        if (Time::GetFrameCount() == OnFrame && Hook) Hook();
    }
};

// Whatever starts a delay, in whichever step of a frame, it lasts its full length: a frame's
// delta is time that passed before anything in that frame happened.
TEST_F(FrameLoopTweens, ADelayLastsAsLongWhateverStepOfTheFrameStartedIt) {
    // Sums of 1/64 have no rounding error, so a delay that is one frame too long or too short
    // cannot be mistaken for float noise.
    constexpr float c_Dt = 1.0f / 64.0f;  // exact in binary
    constexpr std::int64_t c_StartFrame = 3;
    float startedAt = -1.0f, endedAt = -1.0f;
    auto startDelay = [&] {
        startedAt = Time::GetTime();
        // The end time is taken inside the callback, so it is the time of the frame in which the
        // delay ran out.
        Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { endedAt = Time::GetTime(); });
    };
    Tween paused;
    auto restartPaused = [&] {
        startedAt = Time::GetTime();
        paused.Restart();
    };
    struct Case {
        const char* Name;
        std::function<void(const std::function<void()>&)> Arm;  // runs the start in frame c_StartFrame
        bool Restart;
    };
    auto inInput = [](const std::function<void()>& start) {
        // The hook runs in every frame, so the frame count picks the single one that calls start.
        // The function is captured by value because the hook outlives this call.
        FrameHooks::Add(FrameStep::Input, [start] {
            if (Time::GetFrameCount() == c_StartFrame) start();
        });
    };
    const Case cases[] = {
        {"a press (input step)", inInput, false},
        {"an update", [](const std::function<void()>& start) {
             auto* u = GameObject::Create("Updater")->AddComponent<UpdateOnce>();
             u->OnFrame = c_StartFrame;
             u->Hook = start;
         }, false},
        {"a tween callback", [](const std::function<void()>& start) {
             // The interval is 3/64 - 0.001 = 0.045875 s, which lies between the ends of frame 2
             // (0.03125) and frame 3 (0.046875), so the callback fires in frame 3.
             Sequence::Create().AppendInterval(c_StartFrame * c_Dt - 0.001f).AppendCallback(start);
         }, false},
        {"a restart in the input step", inInput, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetProcessState();
        // The hook is installed again after the reset, so that each case has a tween step whatever
        // the reset cleared.
        TweenManager::InstallFrameHook();
        startedAt = endedAt = -1.0f;
        if (c.Restart) {
            paused = Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { endedAt = Time::GetTime(); });
            // Auto-kill is turned off so the handle stays usable, and the pause keeps the delay
            // from running before frame 3 restarts it.
            paused.SetAutoKill(false).Pause();
        }
        c.Arm(c.Restart ? std::function<void()>(restartPaused) : std::function<void()>(startDelay));
        // Half a second is 32 frames; the limit of 64 only ends the loop when the callback never
        // comes.
        for (int i = 0; i < 64 && endedAt < 0.0f; ++i) Frame(c_Dt);
        // This also proves that the start ran at all, since startedAt would otherwise still be -1
        // and the difference below would mean nothing.
        ASSERT_FLOAT_EQ(startedAt, c_StartFrame * c_Dt);
        EXPECT_FLOAT_EQ(endedAt - startedAt, 0.5f);
    }
}

// A tween started between frames (a scene load, a test) advances by the whole next frame.
TEST_F(FrameLoopTweens, ATweenStartedBetweenFramesAdvancesInTheNextFrame) {
    GameObject* go = GameObject::Create("Mover");
    Tweens::MoveX(go->GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(go->GetTransform()->GetPosition().x, 0.25f, 1e-5f);
}

}  // namespace
