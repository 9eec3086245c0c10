/*
 * Checks when the engine calls a behaviour's hooks as objects are created, activated, enabled,
 * changed during a frame and destroyed. Recorders append their label and the hook's name to the
 * shared call list, and a test takes the list between steps, so each comparison covers just the
 * calls since the last one. Scripted recorders make changes from inside a hook, which is where the
 * engine's walks over objects and update lists are put to the test. References, live object
 * counts, the log and routines are checked along the way.
 */
#include <functional>
#include <stdexcept>

#include "CoreFixture.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/Task.h"

namespace {

using namespace Engine;
using CoreTest::MakeRecorder;
using CoreTest::QuietRecorder;
using CoreTest::Recorder;
using Calls = std::vector<std::string>;

class Lifecycle : public CoreTest::Fixture {};

// Runs an action from one of its hooks, after recording it.
class Scripted : public Recorder {
public:
    using Recorder::Recorder;
    // Both may be left empty; the hook then only records.
    std::function<void()> OnEnableDo, UpdateDo;
    void OnEnable() override {
        // Recorded before the action runs, so calls the action causes appear after the hook that
        // caused them.
        Recorder::OnEnable();
        if (OnEnableDo) OnEnableDo();
    }
    void Update() override {
        Recorder::Update();
        if (UpdateDo) UpdateDo();
    }
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame,
// runs before the first Update, and is not repeated.
TEST_F(Lifecycle, CreationWakesAtOnceAndStartComesBeforeTheFirstUpdate) {
    MakeRecorder("A");
    EXPECT_EQ(TakeCalls(), (Calls{"A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeWaitsForFirstActivationUnderAnInactiveParent) {
    // The child is active itself but not in the hierarchy, which is what holds back its Awake
    // until the parent is switched on.
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    Recorder* child = MakeRecorder("C", parent->GetTransform());
    child->Record("Called");  // an inactive, unawakened component still works
    EXPECT_TRUE(child->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(child->GetGameObject()->IsActiveInHierarchy());
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"C.Called"}));

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"C.Awake", "C.OnEnable"}));
    // Switching off and on again before a frame repeats OnDisable and OnEnable but not Awake, and
    // the Start still owed comes once.
    parent->SetActive(false);
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"C.OnDisable", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(Lifecycle, SetActiveRunsTheSubtreeDepthFirstParentFirst) {
    Recorder* r = MakeRecorder("R");
    Recorder* a = MakeRecorder("A", r->GetTransform());
    // A second behaviour on the same object: an object's own behaviours are visited in the order
    // they were added, before the walk goes down to its children.
    a->GetGameObject()->AddComponent<Recorder>("A2");
    MakeRecorder("AA", a->GetTransform());
    MakeRecorder("B", r->GetTransform());
    Recorder* off = MakeRecorder("Off", r->GetTransform());
    // It has its own inactive flag, so switching the parent off and on neither disables nor
    // enables it.
    off->GetGameObject()->SetActive(false);  // inactive itself: untouched by its parent's changes
    TakeCalls();

    r->GetGameObject()->SetActive(false);
    EXPECT_EQ(TakeCalls(), (Calls{"R.OnDisable", "A.OnDisable", "A2.OnDisable", "AA.OnDisable", "B.OnDisable"}));
    r->GetGameObject()->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"R.OnEnable", "A.OnEnable", "A2.OnEnable", "AA.OnEnable", "B.OnEnable"}));
}

TEST_F(Lifecycle, SetActiveNestsInsideEnableHooks) {
    // R's OnEnable deactivates its child B before the walk reaches it: B never wakes.
    {
        GameObject* root = GameObject::Create("R");
        // Built while inactive, so nothing wakes during setup and the single SetActive(true) below
        // causes the whole list of calls.
        root->SetActive(false);
        auto* r = root->AddComponent<Scripted>("R");
        MakeRecorder("A", root->GetTransform());
        Recorder* b = MakeRecorder("B", root->GetTransform());
        MakeRecorder("C", root->GetTransform());
        r->OnEnableDo = [b] { b->GetGameObject()->SetActive(false); };
        root->SetActive(true);
        EXPECT_EQ(TakeCalls(), (Calls{"R.Awake", "R.OnEnable", "A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
    }
    // A child's OnEnable deactivates the root mid-walk: the inner change runs completely, the
    // outer one stops.
    {
        GameObject* root = GameObject::Create("R2");
        root->SetActive(false);
        root->AddComponent<Recorder>("R2");
        GameObject* a = GameObject::Create("A2", root->GetTransform());
        auto* scripted = a->AddComponent<Scripted>("A2");
        MakeRecorder("B2", root->GetTransform());
        scripted->OnEnableDo = [root] { root->SetActive(false); };
        root->SetActive(true);
        // A2's hook switches the root off while the outer walk stands at A2. The inner walk
        // disables what was already enabled, R2 and A2, and the outer walk then stops short of B2,
        // which gets neither Awake nor OnDisable.
        EXPECT_EQ(TakeCalls(),
                  (Calls{"R2.Awake", "R2.OnEnable", "A2.Awake", "A2.OnEnable", "R2.OnDisable", "A2.OnDisable"}));
        EXPECT_FALSE(a->IsActiveInHierarchy());
    }
}

// Awake depends on the object being active, while OnEnable and Start also need the behaviour to be
// enabled. Start comes once: disabling and enabling again brings OnEnable and Update but no second
// Start.
TEST_F(Lifecycle, ADisabledBehaviourWakesButStartsOnlyOnceEnabled) {
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("G");
    r->SetEnabled(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"G.Awake"}));
    EXPECT_FALSE(r->IsActiveAndEnabled());
    r->SetEnabled(true);
    EXPECT_TRUE(r->IsActiveAndEnabled());
    Frame();
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"G.OnEnable", "G.Start", "G.Update", "G.LateUpdate", "G.OnDisable", "G.OnEnable",
                                  "G.Update", "G.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsFailOnlyAfter) {
    auto* killer = MakeRecorder<Scripted>("A");
    Recorder* victim = MakeRecorder("B");
    // A Ref can be tested after its object is gone, which the raw victim pointer cannot.
    Ref<Recorder> ref = victim;
    bool aliveDuringFrame = false;
    killer->UpdateDo = [&] {
        Object::Destroy(victim->GetGameObject());
        // Inside the frame the reference still holds and the request is already visible on the
        // victim.
        aliveDuringFrame = static_cast<bool>(ref) && victim->IsDestroyRequested();
    };
    TakeCalls();
    Frame();
    EXPECT_TRUE(aliveDuringFrame);
    // B gets no further Update or LateUpdate once destroyed; its teardown closes the frame.
    EXPECT_EQ(TakeCalls(), (Calls{"A.Start", "B.Start", "A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(Lifecycle, DestroyingAnObjectTakesItsSubtreeDisablesFirstThenDestroys) {
    auto* r = MakeRecorder<QuietRecorder>("R");
    auto* a = MakeRecorder<QuietRecorder>("A", r->GetTransform());
    MakeRecorder<QuietRecorder>("AA", a->GetTransform());
    MakeRecorder<QuietRecorder>("B", r->GetTransform());
    auto* keep = MakeRecorder<QuietRecorder>("Keep");
    auto* extra = keep->GetGameObject()->AddComponent<QuietRecorder>("Extra");
    // Taken before the requests, so the difference after the frame is exactly what they destroyed.
    const std::size_t live = Object::LiveCount();
    TakeCalls();

    Object::Destroy(r->GetGameObject());
    Object::Destroy(extra);
    Object::Destroy(keep->GetTransform());  // refused: a Transform goes only with its object
    EXPECT_EQ(Log.CountOf(LogType::Error), 1u);
    // A request runs no hooks by itself; the teardown is left to the end of the frame.
    EXPECT_TRUE(TakeCalls().empty());
    Frame();
    // Within one request the whole subtree is disabled, parent first, before any of it is
    // destroyed, so OnDestroy in R runs when its children are already disabled. The separate
    // request for Extra follows with its own pair.
    EXPECT_EQ(TakeCalls(), (Calls{"R.OnDisable", "A.OnDisable", "AA.OnDisable", "B.OnDisable", "R.OnDestroy", "A.OnDestroy",
                                  "AA.OnDestroy", "B.OnDestroy", "Extra.OnDisable", "Extra.OnDestroy"}));
    // 4 objects with a Transform and a behaviour each, and one behaviour.
    EXPECT_EQ(Object::LiveCount(), live - 4 * 3 - 1);
    EXPECT_EQ(keep->GetComponent<QuietRecorder>(), keep);
    // The Transform and the Keep recorder remain after Extra has gone.
    EXPECT_EQ(keep->GetGameObject()->GetComponentCount(), 2);
}

// Destroy covers the subtree as it stands at the moment of the request. Moving the child to the
// root afterwards does not save it, and no root object is left.
TEST_F(Lifecycle, AChildMovedOutOfADestroyedParentIsStillDestroyed) {
    auto* parent = MakeRecorder<QuietRecorder>("P");
    auto* child = MakeRecorder<QuietRecorder>("C", parent->GetTransform());
    Ref<QuietRecorder> ref = child;
    Object::Destroy(parent->GetGameObject());
    child->GetTransform()->SetParent(nullptr);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scene::GetRootCount(), 0);
}

// A lower ExecutionOrder runs earlier. Recorders without one of their own fall between -10 and 10.
struct Early : Recorder {
    static constexpr int ExecutionOrder = -10;
    using Recorder::Recorder;
};
struct Late : Recorder {
    static constexpr int ExecutionOrder = 10;
    using Recorder::Recorder;
};

// Created as D1, L, E, D2. The order applies to each hook separately: all Starts are done before
// the first Update, and all Updates before the first LateUpdate. D1 and D2 share an order and keep
// that of their creation.
TEST_F(Lifecycle, PerFrameHooksRunByExecutionOrderThenCreationOrder) {
    MakeRecorder("D1");
    MakeRecorder<Late>("L");
    MakeRecorder<Early>("E");
    MakeRecorder("D2");
    TakeCalls();
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"E.Start", "D1.Start", "D2.Start", "L.Start", "E.Update", "D1.Update", "D2.Update",
                                  "L.Update", "E.LateUpdate", "D1.LateUpdate", "D2.LateUpdate", "L.LateUpdate"}));
}

TEST_F(Lifecycle, ChangesDuringUpdateTakeEffectSafely) {
    auto* a = MakeRecorder<Scripted>("A");
    Recorder* b = MakeRecorder("B");
    Recorder* c = MakeRecorder("C");
    // Uses up the first Start of all three, so the lists below show only the effect of the
    // changes.
    Frame();
    c->SetEnabled(false);
    TakeCalls();
    a->UpdateDo = [&] {
        b->SetEnabled(false);                                          // later in the list: skipped
        c->SetEnabled(true);                                           // re-enabled: visited next frame
        MakeRecorder("N");                                             // added: Start next frame
        a->UpdateDo = nullptr;
    };
    Frame();
    // C was enabled during the update pass, so it misses Update but is in time for LateUpdate. N
    // wakes at once, yet gets no LateUpdate in this frame because its Start has not run.
    EXPECT_EQ(TakeCalls(), (Calls{"A.Update", "B.OnDisable", "C.OnEnable", "N.Awake", "N.OnEnable", "A.LateUpdate",
                                  "C.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"N.Start", "A.Update", "C.Update", "N.Update", "A.LateUpdate", "C.LateUpdate",
                                  "N.LateUpdate"}));
}

// Three quiet recorders exist beside the full one, and neither list grows for them, so objects
// without per-frame hooks cost nothing in the loop.
TEST_F(Lifecycle, OnlyBehavioursOverridingAPerFrameHookAreVisited) {
    MakeRecorder("R");
    for (int i = 0; i < 3; ++i) MakeRecorder<QuietRecorder>("Q");
    Frame();
    EXPECT_EQ(SceneRuntime::UpdateListSize(), 1u);
    EXPECT_EQ(SceneRuntime::LateUpdateListSize(), 1u);
}

struct Thrower : Behaviour {
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("boom"); }
};

// AddComponent returns normally although Awake throws, and Update is still called on the same
// behaviour in later frames. The log therefore holds one message from Awake and one from each of
// two frames, while the other object runs as usual.
TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheLoopGoesOn) {
    GameObject* go = GameObject::Create("Bad");
    go->AddComponent<Thrower>();
    MakeRecorder("After");
    ASSERT_EQ(Log.Messages.size(), 1u);
    EXPECT_NE(Log.Messages[0].Text.find("awake failed"), std::string::npos);
    TakeCalls();
    Frame();
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"After.Start", "After.Update", "After.LateUpdate", "After.Update", "After.LateUpdate"}));
    ASSERT_EQ(Log.Messages.size(), 3u);
    for (const auto& m : Log.Messages) EXPECT_EQ(m.Type, LogType::Exception);
    const auto& update = Log.Messages[1];
    EXPECT_NE(update.Text.find("boom"), std::string::npos) << update.Text;
    // The trace names the hook, the type and the object, so a failure can be found without a
    // debugger.
    EXPECT_NE(update.StackTrace.find("Update of"), std::string::npos) << update.StackTrace;
    EXPECT_NE(update.StackTrace.find("Thrower"), std::string::npos) << update.StackTrace;
    EXPECT_NE(update.StackTrace.find("'Bad'"), std::string::npos) << update.StackTrace;
}

// Has no end of its own; it stops only when whatever runs it does.
Task<void> TickEveryFrame() {
    for (;;) {
        co_await Tasks::NextFrame();
        CoreTest::Calls().push_back("tick");
    }
}

TEST_F(Lifecycle, RoutinesStopWhenTheirBehaviourIsDisabledOrDestroyed) {
    auto* r = MakeRecorder<QuietRecorder>("R");
    TakeCalls();
    Routine first = r->StartRoutine(TickEveryFrame());
    Frame();
    r->SetEnabled(false);
    EXPECT_FALSE(first.IsRunning());
    Frame();
    // Enabling does not resume the first routine, so a new one has to be started.
    r->SetEnabled(true);
    Routine second = r->StartRoutine(TickEveryFrame());
    Object::Destroy(r);
    Frame();  // still alive until the end of this frame
    Frame();
    EXPECT_FALSE(second.IsRunning());
    // The first tick is from the first routine; the frame while disabled adds none. The second
    // routine ticks once more in the frame that ends with the destruction, and the frame after
    // that is silent.
    EXPECT_EQ(TakeCalls(), (Calls{"tick", "R.OnDisable", "R.OnEnable", "tick", "R.OnDisable", "R.OnDestroy"}));

    auto* off = MakeRecorder<QuietRecorder>("Off", nullptr, false);
    // An inactive behaviour cannot run a routine: the handle returned tests false and an error is
    // logged.
    EXPECT_FALSE(off->StartRoutine(TickEveryFrame()));
    EXPECT_EQ(Log.CountOf(LogType::Error), 1u);
}

}  // namespace
