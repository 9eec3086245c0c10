/*
 * Checks scene loading, the hooks around it and the lookup of objects by name, tag and component.
 * A load runs its builder first, then wakes the new objects, and the recorders write each callback
 * into a shared list that the tests compare and empty through TakeCalls. Reloads remove the old
 * objects before the new ones wake, except for those marked to survive. A load requested during a
 * frame is put off until that frame ends.
 */
#include "CoreFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/StateReset.h"

namespace {

using namespace Engine;
using CoreTest::MakeRecorder;
using CoreTest::QuietRecorder;
using CoreTest::Recorder;
using Calls = std::vector<std::string>;

class SceneTest : public CoreTest::Fixture {};

struct Program : Recorder {
    // Lower values go first: Program at -2000 precedes Startup at -1995, and both precede the
    // plain recorders, although the test creates them in another order.
    static constexpr int ExecutionOrder = -2000;
    using Recorder::Recorder;
};
struct Startup : Recorder {
    static constexpr int ExecutionOrder = -1995;
    using Recorder::Recorder;
};

void BeforeHook() { CoreTest::Calls().push_back("BeforeSceneLoad"); }
void AfterHook() { CoreTest::Calls().push_back("AfterSceneLoad"); }

TEST_F(SceneTest, LoadBuildsSilentlyThenWakesByExecutionOrderThenRunsAfterLoadHooks) {
    SceneHooks::Register(SceneHookStage::AfterSceneLoad, &AfterHook, "AfterHook");
    // Registers through an object instead of a direct call, so that both ways are seen to take
    // effect in one load.
    const SceneHookRegistrar registrar(SceneHookStage::BeforeSceneLoad, &BeforeHook, "BeforeHook");
    Scene::Load([] {
        MakeRecorder("A");
        MakeRecorder<Startup>("Startup");
        // Created inactive, so it appears in none of the expected calls.
        MakeRecorder("Off", nullptr, false);
        MakeRecorder<Program>("Program");
        MakeRecorder("B");
        CoreTest::Calls().push_back("built");
    });
    EXPECT_EQ(TakeCalls(), (Calls{"BeforeSceneLoad", "built", "Program.Awake", "Program.OnEnable", "Startup.Awake",
                                  "Startup.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "AfterSceneLoad"}));
    Frame();
    // Each phase runs over all objects before the next begins, so every Start comes before the
    // first Update. A and B have equal order and keep the order of their creation.
    EXPECT_EQ(TakeCalls(), (Calls{"Program.Start", "Startup.Start", "A.Start", "B.Start", "Program.Update", "Startup.Update",
                                  "A.Update", "B.Update", "Program.LateUpdate", "Startup.LateUpdate", "A.LateUpdate",
                                  "B.LateUpdate"}));
}

// A registrar's hook lasts as long as the registrar; one registered by hand, until a reset.
TEST_F(SceneTest, AResetKeepsTheRegistrarsHooksAndForgetsTheOthers) {
    const SceneHookRegistrar registrar(SceneHookStage::AfterSceneLoad, &AfterHook, "AfterHook");
    SceneHooks::Register(SceneHookStage::BeforeSceneLoad, &BeforeHook, "BeforeHook");
    // Hooks registered elsewhere in the program may be counted too, so the checks compare with
    // these numbers and not with fixed ones.
    const std::size_t before = SceneHooks::Count(SceneHookStage::BeforeSceneLoad);
    const std::size_t after = SceneHooks::Count(SceneHookStage::AfterSceneLoad);
    ResetProcessState();
    EXPECT_EQ(SceneHooks::Count(SceneHookStage::BeforeSceneLoad), before - 1);
    EXPECT_EQ(SceneHooks::Count(SceneHookStage::AfterSceneLoad), after);
    Scene::Load([] {});
    // Only the registrar's hook is left to run; the one registered by hand is gone.
    EXPECT_EQ(TakeCalls(), Calls{"AfterSceneLoad"});
}

TEST_F(SceneTest, AReloadKeepsOnlyObjectsMarkedToSurvive) {
    SceneHooks::Register(SceneHookStage::AfterSceneLoad, &AfterHook, "AfterHook");
    Scene::Load([] {
        MakeRecorder<QuietRecorder>("Plain");
        auto* parent = MakeRecorder<QuietRecorder>("Timers");
        auto* child = MakeRecorder<QuietRecorder>("Timer", parent->GetTransform());
        Object::DontDestroyOnLoad(child);  // marks its root
        MakeRecorder<QuietRecorder>("Gone");
    });
    // Drops the calls of the first load, so the next check sees the reload alone.
    TakeCalls();
    Scene::Load([] { MakeRecorder<QuietRecorder>("New"); });
    // The after-load hooks belong to the first load only.
    EXPECT_EQ(TakeCalls(), (Calls{"Plain.OnDisable", "Plain.OnDestroy", "Gone.OnDisable", "Gone.OnDestroy",
                                  "New.Awake", "New.OnEnable"}));
    EXPECT_NE(GameObject::Find("Timers/Timer"), nullptr);
    EXPECT_TRUE(GameObject::Find("Timers")->IsDontDestroyOnLoad());
    // Timers and New; the child Timer is not a root.
    EXPECT_EQ(Scene::GetRootCount(), 2);
}

TEST_F(SceneTest, ALoadAskedForInsideAFrameWaitsForItsEnd) {
    auto* r = MakeRecorder<QuietRecorder>("Old");
    struct Loader : Behaviour {
        void Update() override {
            Scene::Load([] { MakeRecorder<QuietRecorder>("New"); });
            // One request is enough: the loader switches itself off so that a later Update would
            // not ask for another load.
            SetEnabled(false);
        }
    };
    r->GetGameObject()->AddComponent<Loader>();
    TakeCalls();
    Frame();
    // The loader shares its object with Old but records nothing, so only the recorder's calls
    // show.
    EXPECT_EQ(TakeCalls(), (Calls{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
}

TEST_F(SceneTest, FindByNameAndTagAndComponentQueries) {
    Transform* root = GameObject::Create("Root")->GetTransform();
    auto* a = MakeRecorder("A", root);
    // The inactive child of A; the queries below differ in whether they count it.
    auto* hidden = MakeRecorder("Hidden", a->GetTransform(), false);
    auto* enemy = MakeRecorder<QuietRecorder>("Enemy", root);
    enemy->GetGameObject()->SetTag("Enemy");
    GameObject::Create("Enemy2")->SetTag("Enemy");
    hidden->GetGameObject()->SetTag("Enemy");

    EXPECT_EQ(GameObject::Find("A"), a->GetGameObject());
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found
    EXPECT_EQ(GameObject::Find("Root/A"), a->GetGameObject());
    EXPECT_EQ(GameObject::Find("/Root/A/Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nowhere/A"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), enemy->GetGameObject());
    // Enemy and Enemy2. Hidden carries the tag as well but is inactive.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_EQ(a->GetTag(), "Untagged");

    GameObject* top = root->GetGameObject();
    EXPECT_EQ(top->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(top->GetComponentInChildren<Recorder>(), a);
    EXPECT_EQ(top->GetComponentsInChildren<Recorder>().size(), 1u);
    // Passing true includes inactive objects, which adds Hidden to A. Enemy is missing because a
    // QuietRecorder is not a Recorder; asking for Behaviour below finds all three.
    EXPECT_EQ(top->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(top->GetComponentsInChildren<Behaviour>(true).size(), 3u);
    // The search begins at the object itself, so with inactive ones included the next line finds
    // Hidden and not A.
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), a);  // itself is inactive
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true), hidden);
    EXPECT_EQ(enemy->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_NE(a->GetComponent<Transform>(), nullptr);
    a->GetGameObject()->AddComponent<QuietRecorder>("Extra");
    // The original recorder and Extra; the Transform is a component but not a Behaviour.
    EXPECT_EQ(a->GetComponents<Behaviour>().size(), 2u);
}

}  // namespace
