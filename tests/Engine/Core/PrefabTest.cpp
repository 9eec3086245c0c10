/*
 * Checks that Instantiate builds a prefab's whole object tree before any Awake runs, then wakes it
 * parent first. The templates attach recorders whose callbacks land in a shared call list, and
 * TakeCalls hands over that list for comparison. The tests cover active, inactive and nested
 * prefabs as well as ones that fail or hold no template.
 */
#include <stdexcept>

#include "CoreFixture.h"
#include "Engine/Core/Prefab.h"

namespace {

using namespace Engine;
using CoreTest::Recorder;
using Calls = std::vector<std::string>;

class PrefabTest : public CoreTest::Fixture {};

class Block : public Recorder {
public:
    using Recorder::Recorder;
    int Speed = 0;
    // Stays -1 until Awake copies Speed, so a test can tell an Awake that never ran from one that
    // ran before the field was set.
    int SpeedAtAwake = -1;
    void Awake() override {
        Recorder::Awake();
        SpeedAtAwake = Speed;
    }
};

Prefab<Block> BlockPrefab(bool active = true) {
    return Prefab<Block>(
        [] {
            GameObject* root = GameObject::Create("Block");
            auto* block = root->AddComponent<Block>("Block");
            block->Speed = 3;  // a field the template sets, seen by Awake
            GameObject::Create("Flame", root->GetTransform())->AddComponent<Recorder>("Flame");
            return block;
        },
        active);
}

TEST_F(PrefabTest, AnActiveInstanceWakesAfterTheWholeBuildParentFirst) {
    Transform* lane = GameObject::Create("Lane")->GetTransform();
    // Tells world from local placement: the instance is asked for y = 2 and must report y = 2,
    // whereas a local reading would give 10 + 2 = 12.
    lane->SetPosition({0, 10, 0});
    Block* block = Instantiate(BlockPrefab(), Vector3(1, 2, 0), Quaternion::Euler(0, 0, 90), lane);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"Block.Awake", "Block.OnEnable", "Flame.Awake", "Flame.OnEnable"}));
    EXPECT_EQ(block->SpeedAtAwake, 3);
    EXPECT_EQ(block->GetTransform()->GetParent(), lane);
    EXPECT_NEAR(block->GetTransform()->GetPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(block->GetTransform()->GetEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NE(block->GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(PrefabTest, AnInactivePrefabGivesInstancesWhoseAwakeWaits) {
    Block* block = Instantiate(BlockPrefab(false));
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->GetGameObject()->IsActiveSelf());
    // Even a full frame must not wake the instance; only SetActive does.
    Frame();
    EXPECT_TRUE(TakeCalls().empty());
    block->GetGameObject()->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"Block.Awake", "Block.OnEnable", "Flame.Awake", "Flame.OnEnable"}));
}

TEST_F(PrefabTest, NestedInstancesWakeOnceTheOuterBuildIsPlaced) {
    Prefab<Recorder> outer([] {
        GameObject* root = GameObject::Create("Row");
        auto* row = root->AddComponent<Recorder>("Row");
        // The inner Instantiate happens while the outer template is still building, so its wake-up
        // is held back: "built" comes before every Awake, and the order is then Row, Block, Flame.
        Instantiate(BlockPrefab(), root->GetTransform());
        CoreTest::Calls().push_back("built");
        return row;
    });
    Instantiate(outer);
    EXPECT_EQ(TakeCalls(), (Calls{"built", "Row.Awake", "Row.OnEnable", "Block.Awake", "Block.OnEnable", "Flame.Awake",
                                  "Flame.OnEnable"}));
    // A derived prefab converts to a prefab of its base.
    Prefab<Behaviour> generic = BlockPrefab();
    // The result is typed as Behaviour, and the cast shows that the object behind it is still a
    // Block.
    EXPECT_NE(dynamic_cast<Block*>(Instantiate(generic)), nullptr);
}

TEST_F(PrefabTest, AFailedOrEmptyPrefabGivesNullAndLeavesNothing) {
    Prefab<Recorder> failing([]() -> Recorder* {
        // This object exists when the template throws. The root count of 0 shows that it is
        // removed, and the empty call list that it never woke.
        GameObject::Create("Half")->AddComponent<Recorder>("Half");
        throw std::runtime_error("template broken");
    });
    EXPECT_EQ(Instantiate(failing), nullptr);
    EXPECT_EQ(Instantiate(Prefab<Recorder>()), nullptr);
    EXPECT_EQ(Scene::GetRootCount(), 0);
    EXPECT_TRUE(TakeCalls().empty());
    // The two failures are reported differently: the throwing template as an exception, the empty
    // prefab as an error.
    EXPECT_EQ(Log.CountOf(LogType::Exception), 1u);
    EXPECT_EQ(Log.CountOf(LogType::Error), 1u);
}

}  // namespace
