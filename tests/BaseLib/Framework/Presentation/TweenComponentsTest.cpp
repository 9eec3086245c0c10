/*
 * Checks the tween components by running frames and comparing positions, colours and scales with
 * values worked out by hand. A plain frame is 0.125 s, so Frames(2) is a quarter of a second and
 * Frames(8) a full one. Components get their settings while inactive and build their tween on
 * activation; Play, Restart and the frames then drive it. Play on a UI tween turns its direction
 * round, and a run still under way is first taken to its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseLib/Framework/Presentation/AudioFadeTween.h"
#include "BaseLib/Framework/Presentation/OperationGuide.h"
#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "BaseLib/Framework/Presentation/TweenImage.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenManager.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework::Reusability;
using Engine::Ease;
using Engine::Vector3;

class TweenComponents : public PresentationTest::Fixture {
protected:
    // A 1 s slide of 100 units to the right, linear forward, InQuad backward, with a record of
    // its events.
    UIMoveTween* MakeSlide(float delay = 0.0f) {
        // The settings must all be in place before SetActive, which builds the tween from them.
        Engine::GameObject* go = Inactive("Panel");
        auto* tween = go->AddComponent<UIMoveTween>();
        tween->PixelOffset = {100, 0};
        tween->Duration = 1.0f;
        tween->Delay = delay;
        tween->ForwardEase = Ease::Linear;
        tween->BakcwardsEase = Ease::InQuad;
        tween->Completed.Add([this] { Events.push_back("completed"); });
        tween->Rewound.Add([this] { Events.push_back("rewound"); });
        go->SetActive(true);
        return tween;
    }
    static float X(Engine::Component* c) { return c->GetTransform()->GetLocalPosition().x; }
    // Filled by the handlers in the order the events are raised, so a test can compare both which
    // events came and their sequence.
    std::vector<std::string> Events;
};

// Play depends on where the tween stands. From the start it runs forwards and from the end
// backwards. During a run it jumps to that run's goal, raises the matching event at once, and sets
// off the other way.
TEST_F(TweenComponents, UITweenPlayInItsFourPositions) {
    struct Case {
        const char* name;
        std::function<void(UIMoveTween*)> bringTo;  // from the start
        float xRightAfterPlay;                       // where Play leaves the target at once
        std::vector<std::string> events;             // raised by Play itself
        float xAfterQuarterSecond;                   // where the new run is 0.25 s later
        bool backwards;
    };
    // After 0.25 s a linear forward run is at 25. A backward run plays the curve in reverse, so
    // InQuad is taken at the remaining 0.75: 0.75 squared is 0.5625, which gives 56.25. Frames(9)
    // is 1.125 s, just past the 1 s duration.
    const Case cases[] = {
        {"at the start", [](UIMoveTween*) {}, 0, {}, 25, false},
        {"running forwards", [](UIMoveTween* t) { t->Play(); Frames(4); }, 100, {"completed"}, 56.25f, true},
        {"at the end", [](UIMoveTween* t) { t->Play(); Frames(9); }, 100, {}, 56.25f, true},
        {"running backwards",
         [](UIMoveTween* t) {
             t->Play();
             Frames(9);
             t->Play();
             Frames(2);
         },
         0, {"rewound"}, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        UIMoveTween* tween = MakeSlide();
        c.bringTo(tween);
        // Forgets the events raised while reaching the position, leaving only those caused by the
        // Play under test.
        Events.clear();
        tween->Play();
        EXPECT_FLOAT_EQ(X(tween), c.xRightAfterPlay);
        EXPECT_EQ(Events, c.events);
        EXPECT_EQ(tween->GetTweener().IsBackwards(), c.backwards);
        EXPECT_EQ(tween->GetTweener().GetEase(), c.backwards ? Ease::InQuad : Ease::Linear);
        Frames(2);
        EXPECT_NEAR(X(tween), c.xAfterQuarterSecond, 1e-3f);
    }
}

TEST_F(TweenComponents, ForwardRunsWaitForTheDelayAndRestartKeepsTheEaseAsItStands) {
    UIMoveTween* tween = MakeSlide(0.25f);
    tween->Play();
    // Two frames use up exactly the 0.25 s delay, so the panel has not moved. Two more bring it to
    // 25, and the next six reach 1.25 s, which is delay plus duration.
    Frames(2);
    EXPECT_FLOAT_EQ(X(tween), 0);
    Frames(2);
    EXPECT_NEAR(X(tween), 25, 1e-3f);
    Frames(6);
    EXPECT_EQ(Events, std::vector<std::string>{"completed"});
    tween->Play();  // backwards now, no delay on the way back
    Frames(2);
    EXPECT_NEAR(X(tween), 56.25f, 1e-3f);

    // Restart runs forwards from the start with the ease last set: the backward one.
    tween->Restart();
    EXPECT_FLOAT_EQ(X(tween), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(X(tween), 0);  // the delay again
    Frames(4);
    // 0.5 squared is 0.25, hence 25. The forward ease, being linear, would have given 50 at this
    // point.
    EXPECT_NEAR(X(tween), 25, 1e-3f);  // InQuad at 0.5
}

TEST_F(TweenComponents, SetUpRules) {
    // A negative delay leaves the library's (none); without DoOnEnable nothing plays.
    UIMoveTween* idle = MakeSlide(-1.0f);
    EXPECT_EQ(idle->GetTweener().GetDelay(), 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(X(idle), 0);

    // Endless loops never complete; disabling pauses a looping tween only.
    Engine::GameObject* go = Inactive("Spinner");
    auto* spin = go->AddComponent<UIRotateTween>();
    spin->LapsNumber = {0, 0, 2};
    spin->Duration = 1.0f;
    spin->ForwardEase = Ease::Linear;
    spin->IsLoop = true;
    spin->DoOnEnable = true;
    int spinCompleted = 0;
    spin->Completed.Add([&] { ++spinCompleted; });
    go->SetActive(true);
    Frames(2);  // a quarter of two turns: 180 degrees, not collapsed to zero
    EXPECT_NEAR(go->GetTransform()->GetLocalEulerAngles().z, 180.0f, 1e-2f);
    // 22 frames in all make 2.75 s, so two loop ends have passed without Completed being raised.
    Frames(20);
    EXPECT_EQ(spinCompleted, 0);
    go->SetActive(false);
    EXPECT_FALSE(spin->GetTweener().IsPlaying());

    UIMoveTween* once = MakeSlide();
    once->Play();
    Frame();
    once->GetGameObject()->SetActive(false);
    // A tween without a loop goes on playing while its object is inactive, unlike the spinner
    // above.
    EXPECT_TRUE(once->GetTweener().IsPlaying());
}

// Completed is raised while the scale is still at its end value; the start scale comes back right
// afterwards. A handler therefore sees the enlarged object.
TEST_F(TweenComponents, ScaleIsBackRightAfterCompletedAndAutoDestructWaitsForTheFrameEnd) {
    Engine::GameObject* go = Inactive("Pop");
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* pop = go->AddComponent<ScaleTween>();
    pop->Duration = 0.25f;
    go->AddComponent<TweenAutoDestruct>();
    Vector3 scaleInHandler;
    pop->Completed.Add([&] { scaleInHandler = go->GetTransform()->GetLocalScale(); });
    Engine::Ref<Engine::GameObject> ref(go);
    // Two frames cover the whole 0.25 s duration, so completion, the handler and the destruction
    // all fall within the Frames(2) below.
    go->SetActive(true);
    pop->Play();
    Frames(2);
    // The default end scale multiplies the object's own: 2 times 1.2 is 2.4.
    EXPECT_EQ(scaleInHandler, Vector3(2.4f, 2.4f, 2.4f));
    EXPECT_FALSE(ref);  // destroyed at the end of that frame, after the scale was put back
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);

    Engine::GameObject* ui = Inactive("Ui");
    auto* grow = ui->AddComponent<UIScaleTween>();
    grow->Duration = 0.25f;
    ui->SetActive(true);
    grow->Play();
    Frames(2);
    // The run is over by now, and the scale is back at its starting value with no handler
    // involved.
    EXPECT_EQ(ui->GetTransform()->GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenComponents, FadeAndFillNeedTheirTargets) {
    Engine::GameObject* go = Inactive("Ring");
    auto* image = go->AddComponent<Engine::Image>();
    auto* fill = go->AddComponent<UIImageFillTween>();
    auto* fade = go->AddComponent<UIFadeTween>();
    fill->Duration = 1.0f;
    fill->ForwardEase = Ease::Linear;
    fade->EndValue = 0.5f;
    fade->Duration = 1.0f;
    fade->ForwardEase = Ease::Linear;
    go->SetActive(true);
    EXPECT_EQ(image->GetType(), Engine::Image::Type::Filled);  // before it ever plays
    fill->Play();
    fade->Play();
    Frames(4);
    // Four frames are half of the 1 s duration. The fade runs from alpha 1 to 0.5, so half way it
    // stands at 0.75.
    EXPECT_NEAR(image->GetFillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->GetColor().a, 0.75f, 1e-4f);

    Engine::GameObject* bare = Inactive("Bare");
    auto* noGraphic = bare->AddComponent<UIFadeTween>();
    auto* noImage = bare->AddComponent<UIImageFillTween>();
    bare->SetActive(true);
    // Without a graphic or image on the object no tween is built, and the handle tests false. Play
    // and Restart must then do nothing, which the two calls below exercise simply by returning.
    EXPECT_FALSE(noGraphic->GetTweener());
    EXPECT_FALSE(noImage->GetTweener());
    noGraphic->Play();
    noImage->Restart();
}

// Left fades out first, then right, and the pair runs twice before the sequence is complete.
TEST_F(TweenComponents, GuideFadesLeftThenRightTwice) {
    auto makeImage = [](const char* name) { return Engine::GameObject::Create(name)->AddComponent<Engine::Image>(); };
    Engine::Image* left = makeImage("Left");
    Engine::Image* right = makeImage("Right");
    Engine::GameObject* go = Inactive("Guide");
    auto* guide = go->AddComponent<LeftRightOperationGuide>();
    guide->LeftImage = Engine::Ref<Engine::Image>(left);
    guide->RightImage = Engine::Ref<Engine::Image>(right);
    go->SetActive(true);
    // A step of 0.1 s replaces the usual 0.125 s. The checks fall after 4, 6, 7 and 13 frames in
    // total, which is 0.4, 0.6, 0.7 and 1.3 s.
    const float dt = 0.1f;
    Frames(4, dt);  // 0.4 s
    EXPECT_NEAR(left->GetColor().a, 0.0f, 1e-4f);
    EXPECT_GT(right->GetColor().a, 0.5f);
    Frames(2, dt);  // 0.6 s: the first loop is over
    EXPECT_NEAR(right->GetColor().a, 0.0f, 1e-3f);
    EXPECT_TRUE(guide->GetSequence().IsPlaying());
    Frames(1, dt);  // the second loop starts again from full alpha
    EXPECT_GT(left->GetColor().a, 0.9f);
    Frames(6, dt);  // 1.3 s: both loops done
    EXPECT_TRUE(guide->GetSequence().IsComplete());
    EXPECT_NEAR(right->GetColor().a, 0.0f, 1e-3f);
}

// Two scales are involved. At zero, Engine::Time's leaves the image moving, while TweenManager's
// stops it.
TEST_F(TweenComponents, TweenImageIgnoresTheGameTimeScaleButNotTheGlobalTweenScale) {
    Engine::Image* hand = Engine::GameObject::Create("Hand")->AddComponent<Engine::Image>();
    TapImage tap(hand);
    tap.Play();
    Engine::Time::SetTimeScale(0.0f);
    Frames(2);
    const float moved = hand->GetTransform()->GetLocalScale().x;
    EXPECT_LT(moved, 1.0f);
    Engine::TweenManager::SetTimeScale(0.0f);  // the game pause
    Frames(2);
    // Exact equality is intended: at a global scale of zero the two frames must not move the image
    // at all.
    EXPECT_EQ(hand->GetTransform()->GetLocalScale().x, moved);
    // The scale belongs to the manager and not to this tween, so it is put back to 1, which also
    // lets the tap carry on from where it stood.
    Engine::TweenManager::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NE(hand->GetTransform()->GetLocalScale().x, moved);
    tap.Stop(true);
    EXPECT_FALSE(tap.Tweener);

    // With no image there is no tween, and Play and Stop have to accept that.
    FadeImage none(nullptr);
    EXPECT_FALSE(none.Tweener);
    none.Play();
    none.Stop(true);
}

// The settings records run nothing: their defaults, and a restart of the fade that leaves its
// source and settings as they were.
TEST_F(TweenComponents, SettingsRecordsHoldTheirDefaultsAndTheFadeRestartsNothing) {
    const TweenArg arg;
    EXPECT_FLOAT_EQ(arg.GetDuration(), 0.4f);
    EXPECT_FLOAT_EQ(arg.GetDelay(), 0.0f);
    EXPECT_EQ(arg.GetForwardEase(), Ease::InQuart);

    auto* source = Engine::GameObject::Create("Music")->AddComponent<Engine::AudioSource>();
    source->SetVolume(0.5f);
    AudioFadeTween fade;
    EXPECT_TRUE(fade.FadeIn);
    EXPECT_FALSE(fade.FadeOut);
    EXPECT_FLOAT_EQ(fade.TweenArg.GetDuration(), 0.4f);
    fade.AudioSource = Engine::Ref<Engine::AudioSource>(source);
    fade.Restart();
    // Eight frames are 1 s, well beyond the default 0.4 s, so a fade started by Restart would have
    // shown in the volume by now.
    Frames(8);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    // No tween is alive either, so the unchanged volume is not just a fade waiting to begin.
    EXPECT_EQ(Engine::TweenManager::AliveCount(), 0);
    EXPECT_TRUE(fade.FadeIn);
    EXPECT_EQ(fade.AudioSource.Get(), source);
}

}  // namespace
