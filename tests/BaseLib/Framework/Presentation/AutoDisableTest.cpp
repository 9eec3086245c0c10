/*
 * Checks the component that deactivates its object after a delay, optionally fading graphics on
 * the way. An object carries one countdown at a time: a new launch replaces the old one, and
 * cancelling or deactivating the object ends it. The tests count frames of 0.125 s and look at the
 * active flag, the alpha and the number of components left.
 */
#include <optional>

#include "BaseLib/Framework/Presentation/AutoDisable.h"
#include "Engine/UI/Image.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class AutoDisableTest : public PanelsTest::Fixture {
protected:
    // Counts the components actually on the object, which shows leftovers that Find, returning
    // just one, would hide.
    static std::size_t Count(const Engine::GameObject* go) { return go->GetComponents<AutoDisable>().size(); }
};

// The countdown reads the time counted before the frame adds its own: with 0.125 s frames the
// object goes in the 25th frame after the launch.
TEST_F(AutoDisableTest, SecondLaunchReplacesTheFirstAndDeactivatesOnItsOwnTime) {
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    AutoDisable* first = AutoDisable::Launch(target, 3.0f, true);
    Frames(8);
    AutoDisable* second = AutoDisable::Launch(target, 3.0f, true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(AutoDisable::Find(target), second);
    Frame();
    EXPECT_EQ(Count(target), 1u);
    // With the frame before it this makes 24 since the second launch. The first launch, 8 frames
    // older, would have deactivated the object in the 17th.
    Frames(23);
    EXPECT_TRUE(target->IsActiveSelf());
    Frame();
    EXPECT_FALSE(target->IsActiveSelf());
    Frame();
    EXPECT_EQ(Count(target), 0u);
    EXPECT_EQ(AutoDisable::Find(target), nullptr);
}

TEST_F(AutoDisableTest, FadesOnTheWayAndCancelRestores) {
    auto* image = Make<Engine::Image>("Image");
    Engine::GameObject* target = image->GetGameObject();
    // The repeated and the null entry must do no harm: in the fifth frame 4 * 0.125 = 0.5 s are
    // counted, so alpha is 0.5 despite the duplicate.
    AutoDisable::Launch(target, 1.0f, AutoDisable::InitGraphics({image, image, nullptr}));
    Frames(5);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    AutoDisable::Cancel(target);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    Frames(20);
    EXPECT_TRUE(target->IsActiveSelf());
    EXPECT_EQ(Count(target), 0u);

    // Run to the end: deactivated, left transparent.
    AutoDisable::Launch(target, 1.0f, AutoDisable::InitGraphics({image}));
    Frames(10);
    EXPECT_FALSE(target->IsActiveSelf());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(AutoDisableTest, AnyDeactivationEndsItAndBadLaunchesDoNothing) {
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    AutoDisable::Launch(target, 1.0f, true);
    // Deactivation from outside ends the countdown for good. Activating the object again does not
    // resume it, and 16 frames are twice the delay.
    target->SetActive(false);
    target->SetActive(true);
    Frames(16);
    EXPECT_TRUE(target->IsActiveSelf());
    EXPECT_EQ(Count(target), 0u);

    EXPECT_EQ(AutoDisable::Launch(nullptr, 1.0f, true), nullptr);
    EXPECT_EQ(AutoDisable::Launch(target, 0.0f, true), nullptr);
    // A delay of zero or an absent graphics list adds no component, unlike the `false` below,
    // which adds a disabled one.
    AutoDisable::Launch(target, 1.0f, std::nullopt);
    EXPECT_EQ(Count(target), 0u);

    // Not launched: registered and idle.
    AutoDisable* idle = AutoDisable::Launch(target, 0.5f, false);
    Frames(8);
    EXPECT_TRUE(target->IsActiveSelf());
    EXPECT_EQ(AutoDisable::Find(target), idle);
    EXPECT_FALSE(idle->IsEnabled());
}

}  // namespace
