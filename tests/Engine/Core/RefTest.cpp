/*
 * Checks that a Ref tests false once its object is destroyed and stays false when a new object may
 * take its place, that refs to one object stay equal across an upcast, and that instance ids are
 * not handed out again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Ref.h"

namespace {

struct Thing : Engine::Object {};
struct Special : Thing {};

TEST(Ref, TestsFalseOnceObjectIsGoneAndSlotReuseDoesNotRevive) {
    auto first = std::make_unique<Thing>();
    Engine::Ref<Thing> ref = first.get();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), first.get());
    first.reset();
    EXPECT_FALSE(ref);

    auto second = std::make_unique<Thing>();  // likely takes the freed slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Engine::Ref<Thing>(second.get()));
}

TEST(Ref, DefaultAndNullAreFalseAndEqual) {
    Engine::Ref<Thing> a;
    Engine::Ref<Thing> b = nullptr;
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == nullptr);
}

TEST(Ref, UpcastKeepsIdentityAlsoAfterDestruction) {
    auto s = std::make_unique<Special>();
    Engine::Ref<Special> derived = s.get();
    Engine::Ref<Thing> base = derived;
    EXPECT_EQ(base.Get(), static_cast<Thing*>(s.get()));
    s.reset();
    // Converted after the destruction, yet equal to the ref converted before it: identity does not
    // depend on the object being alive.
    Engine::Ref<Thing> late = derived;
    EXPECT_FALSE(late);
    EXPECT_TRUE(late == base);
}

TEST(Object, InstanceIdsAreUniqueAndNeverReused) {
    std::int64_t id;
    {
        // Ends before the next object is made, so its storage may be reused while its id must not
        // be.
        Thing t;
        id = t.GetInstanceID();
    }
    Thing u;
    EXPECT_NE(u.GetInstanceID(), id);
}

}  // namespace
