/*
 * Builds small trees of game objects and checks how a Transform turns local values into world
 * values and back. World reads go through the chain of parents, and world writes are converted
 * into local values under the current parent. Reparenting is checked for what it keeps, what it
 * refuses, the sibling order it leaves and the enable hooks it sets off. Roots count as siblings
 * of each other, so the tests also depend on which other roots exist in the scene.
 */
#include "CoreFixture.h"

namespace {

using namespace Engine;

class TransformTest : public CoreTest::Fixture {
protected:
    // A null parent makes the node a root of the scene.
    static Transform* Node(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->GetTransform();
    }
    // The tolerance holds for each axis on its own, and since EXPECT doesn't stop the test, one
    // bad vector reports all its wrong axes.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* parent = Node("P");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Node("C", parent);
    child->SetLocalPosition({1, 0, 0});

    ExpectNear(child->GetPosition(), {10, 2, 0});  // (1,0,0) scaled by 2, turned 90 degrees about z
    EXPECT_NEAR(child->GetEulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->GetRight(), {0, 1, 0});

    // The world target is the parent's own origin, so the stored local position has to become
    // zero.
    child->SetPosition({10, 0, 0});
    ExpectNear(child->GetLocalPosition(), {0, 0, 0});
    child->SetRotation(Quaternion::Identity());
    // Cancelling the parent's 90 degrees takes a local turn of -90, which is read back as 270
    // because Euler angles are reported from 0 up to 360.
    EXPECT_NEAR(child->GetLocalEulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
    Transform* a = Node("A");
    a->SetPosition({1, -2, 3});
    a->SetRotation(Quaternion::Euler(30, 45, 60));
    // Uneven scale above a turned child shears the child's space, which makes the round trips
    // below a harder check than plain poses would.
    a->SetLocalScale({2, 0.5f, 3});
    Transform* b = Node("B", a);
    b->SetLocalPosition({-1, 4, 0.5f});
    b->SetLocalRotation(Quaternion::Euler(10, -20, 5));

    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25f, 7}};
    for (const Vector3& p : points) {
        ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
        ExpectNear(b->TransformPoint(b->InverseTransformPoint(p)), p);
        ExpectNear(b->InverseTransformDirection(b->TransformDirection(p)), p);
    }
    // A node's own origin maps to its world position, which ties the point conversion to
    // GetPosition.
    ExpectNear(b->TransformPoint({0, 0, 0}), b->GetPosition());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* parent = Node("P");
    parent->SetPosition({5, 5, 0});
    parent->SetRotation(Quaternion::Euler(0, 0, 45));
    // Equal x and y scale with turns only about z causes no shear, so the world scale can be kept
    // exactly: a local scale of 0.5, 0.5, 1 cancels this one.
    parent->SetLocalScale({2, 2, 1});

    Transform* kept = Node("Kept");
    kept->SetPosition({1, 2, 3});
    kept->SetRotation(Quaternion::Euler(0, 0, 10));
    kept->SetParent(parent);
    ExpectNear(kept->GetPosition(), {1, 2, 3});
    EXPECT_NEAR(kept->GetEulerAngles().z, 10.0f, 1e-3f);
    ExpectNear(kept->GetLossyScale(), {1, 1, 1});
    ExpectNear(kept->GetLocalScale(), {0.5f, 0.5f, 1});

    Transform* local = Node("Local");
    local->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose moves: (1,0,0) is doubled, turned 45
    // degrees and shifted to about (6.41, 6.41, 0).
    local->SetParent(parent, false);
    ExpectNear(local->GetLocalPosition(), {1, 0, 0});
    ExpectNear(local->GetPosition(), parent->TransformPoint({1, 0, 0}));

    kept->SetParent(nullptr);  // back to the root, world pose still kept
    ExpectNear(kept->GetPosition(), {1, 2, 3});
    EXPECT_EQ(kept->GetParent(), nullptr);
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    Transform* a = Node("A");
    Transform* b = Node("B", a);
    // First a node under itself, then a parent under its own child. Either would close a loop that
    // a walk up the parents could never leave. Each refusal leaves the tree as it was and logs one
    // error.
    b->GetTransform()->SetParent(b);
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(Log.CountOf(LogType::Error), 2u);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = Node("Root");
    Transform* a = Node("A", root);
    Transform* b = Node("B", root);
    Transform* c = Node("C", root);
    Node("Leaf", b)->GetGameObject()->SetActive(false);
    // The names are single letters, so joining them gives the child order as a short string.
    auto order = [&] {
        std::string s;
        for (int i = 0; i < root->GetChildCount(); ++i) s += root->GetChild(i)->GetGameObject()->GetName();
        return s;
    };
    EXPECT_EQ(order(), "ABC");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    c->SetAsLastSibling();
    // The index counts places after the node has been taken out: A leaves B and C behind and goes
    // in between them.
    a->SetSiblingIndex(1);
    EXPECT_EQ(order(), "BAC");
    // An index past the end is clamped to the last place, here 2, whereas GetChild below answers
    // null for one out of range.
    a->SetSiblingIndex(99);
    EXPECT_EQ(order(), "BCA");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(root->GetChild(3), nullptr);

    // A slash steps down one level, and a step with no match yields null.
    EXPECT_EQ(root->Find("B/Leaf")->GetGameObject()->GetName(), "Leaf");  // inactive found
    EXPECT_EQ(root->Find("B/None"), nullptr);
    EXPECT_EQ(root->Find("C"), c);

    // Roots are siblings of each other too.
    Transform* other = Node("Other");
    // Root holds index 0, so this is 1 only if no roots are left over from earlier tests.
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(Scene::GetRootGameObjects().front(), other->GetGameObject());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentRunsTheHooks) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* r = CoreTest::MakeRecorder<CoreTest::QuietRecorder>("R");
    r->GetTransform()->SetParent(off->GetTransform());
    r->GetTransform()->SetParent(nullptr);
    // Creation gives Awake and OnEnable, moving under the inactive parent gives OnDisable, and
    // moving out gives OnEnable again. Awake doesn't run a second time.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));
}

}  // namespace
