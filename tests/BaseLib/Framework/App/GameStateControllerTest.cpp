/*
 * Exercises game-state delivery to real components living on game objects. Recorded wraps a
 * controller type and writes each hook call to one shared list, so a test can compare the exact
 * order of calls. Components subscribe to GameStateInfo when they wake; Update then runs a handler
 * pass followed by a completion pass, and the repeater may publish a further state from within the
 * latter. Other tests cover late subscribers, model forwarding, singleton components, start-up
 * order during a scene load and destruction before waking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/GameStateController.h"
#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/Generic/Controller.h"
#include "BaseLib/Framework/App/Program.h"
#include "BaseLib/Framework/App/SingletonComponent.h"
#include "BaseLib/Framework/App/Startup.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Calls = std::vector<std::string>;

// The list is shared by every recorder and outlives a single test, so it is cleared in SetUp and
// wherever a test wants to ignore its preparations.
Calls& Log() {
    static Calls calls;
    return calls;
}

// Records every state hook as "<label>.<hook>", then runs the base's own (empty, or the
// repeater's follow-up).
template <class Base>
struct Recorded : Base {
    explicit Recorded(std::string label) : Label(std::move(label)) {}
// The entry is written before the base runs. If the base publishes a follow-up state, the calls
// that causes are listed after this one, as with "R.RestartCompleted" followed by "A.HandleReady".
#define RECORD_HANDLER(S) \
    void Handle##S##State() override { Log().push_back(Label + ".Handle" #S); Base::Handle##S##State(); }
#define RECORD_COMPLETED(S) \
    void S##StateCompleted() override { Log().push_back(Label + "." #S "Completed"); Base::S##StateCompleted(); }
    // Expanding the state list generates both overrides for each state in it, so a state added to
    // the list is recorded without touching this struct.
    VUNEL_GAME_STATE_LIST(RECORD_HANDLER)
    VUNEL_GAME_STATE_LIST(RECORD_COMPLETED)
#undef RECORD_HANDLER
#undef RECORD_COMPLETED
    std::string Label;
};

// Subscribes on waking and unsubscribes on destruction, so creation order determines its place
// among the observers.
struct Watcher : Recorded<GameStateController> {
    using Recorded::Recorded;
    void Awake() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }
};
using Repeater = Recorded<GameStateRepeaterController>;

template <class T>
T* Make(const std::string& name, Engine::Transform* parent = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    // The choice must be made at compile time: passing a name to a type without a matching
    // constructor would not compile. Types that accept a string receive the object's name as their
    // label.
    if constexpr (std::is_constructible_v<T, std::string>) return go->AddComponent<T>(name);
    else return go->AddComponent<T>();
}

struct GameStateControllerTest : ::testing::Test {
    void SetUp() override { Log().clear(); }
    // Everything as at the start, the history cleared.
    static void StartOver() {
        Engine::ResetProcessState();
        // Cleared after the reset, so hook calls made while objects are torn down are dropped too.
        Log().clear();
    }
    static GameStateInfo& Info() { return GameStateInfo::GetSingleton(); }
    static void Frame() { Engine::Application::Frame(1.0f / 60.0f); }
    // A, the repeater R and B subscribed in that order, history cleared.
    void MakeARB() {
        Make<Watcher>("A");
        Make<Repeater>("R");
        Make<Watcher>("B");
        Log().clear();
    }
};

TEST_F(GameStateControllerTest, RestartWithTheRepeaterBetweenAAndB) {
    MakeARB();
    Info().Update(GameState::Restart);
    // R's RestartCompleted publishes Ready, and that runs both of its passes before the Restart
    // completion pass resumes. The resumed pass still has B to visit but reads the current state,
    // so B completes Ready a second time and does not see RestartCompleted.
    EXPECT_EQ(Log(), (Calls{"A.HandleRestart", "R.HandleRestart", "B.HandleRestart",
                            "A.RestartCompleted", "R.RestartCompleted",
                            "A.HandleReady", "R.HandleReady", "B.HandleReady",
                            "A.ReadyCompleted", "R.ReadyCompleted", "B.ReadyCompleted",
                            "B.ReadyCompleted"}));
    EXPECT_EQ(Info().GetState(), GameState::Ready);
}

TEST_F(GameStateControllerTest, ReplayPassesThroughRestoreAndEndsInReady) {
    MakeARB();
    Info().Update(GameState::Replay);
    // Two follow-ups nest here: Replay's completion publishes Restore, whose completion publishes
    // Ready. B is left over in both interrupted passes, which gives it three ReadyCompleted calls:
    // one from Ready's own pass and one from each outer pass.
    EXPECT_EQ(Log(), (Calls{"A.HandleReplay", "R.HandleReplay", "B.HandleReplay",
                            "A.ReplayCompleted", "R.ReplayCompleted",
                            "A.HandleRestore", "R.HandleRestore", "B.HandleRestore",
                            "A.RestoreCompleted", "R.RestoreCompleted",
                            "A.HandleReady", "R.HandleReady", "B.HandleReady",
                            "A.ReadyCompleted", "R.ReadyCompleted", "B.ReadyCompleted",
                            "B.ReadyCompleted",    // rest of Restore's completion pass
                            "B.ReadyCompleted"}));  // rest of Replay's completion pass
    EXPECT_EQ(Info().GetState(), GameState::Ready);
}

TEST_F(GameStateControllerTest, RepeaterFollowUps) {
    Make<GameStateRepeaterController>("R");
    struct Case { GameState set, settles; };
    const Case cases[] = {
        {GameState::Restart, GameState::Ready}, {GameState::Restore, GameState::Ready},
        {GameState::Replay, GameState::Ready},  {GameState::Upgrade, GameState::Upgrade},
        {GameState::Won, GameState::Won},       {GameState::Over, GameState::Over},
    };
    for (const Case& c : cases) {
        // Moving to Playing first makes the next Update a real change; setting the state already
        // held publishes nothing.
        Info().Update(GameState::Playing);
        Info().Update(c.set);
        EXPECT_EQ(Info().GetState(), c.settles) << static_cast<int>(c.set);
    }
    Engine::Application::Quit();
    Frame();
    EXPECT_EQ(Info().GetState(), GameState::Exit);
}

TEST_F(GameStateControllerTest, LateControllerGetsOnlyTheCurrentStatesHandler) {
    Info().Update(GameState::Playing);
    Make<Watcher>("Late");
    // There is no PlayingCompleted: subscribing replays the handler but not the completion.
    EXPECT_EQ(Log(), (Calls{"Late.HandlePlaying"}));
}

struct LevelModel : Recorded<GameStateRoleModel> {
    LevelModel() : Recorded("M") {}
};
struct LevelController : Generic::GameStateRoleController<LevelModel> {
    // The unnamed string parameter lets Make and AddComponent pass a name; the label in the log
    // comes from the model instead.
    explicit LevelController(std::string, bool withModel = true) : WithModel(withModel) {}
    void InitModel() override {
        if (WithModel) b_Model = std::make_unique<LevelModel>();
    }
    void Awake() override {
        // The model has to exist before subscribing, because Subscribe delivers the current state
        // at once. In the reverse order the model would miss HandleStartup.
        InitModel();
        Subscribe();
    }
    void OnDestroy() override { Unsubscribe(); }
    bool WithModel;
};

TEST_F(GameStateControllerTest, GenericControllerForwardsToItsModelAndIgnoresStatesWithoutOne) {
    Info().Update(GameState::Startup);
    Make<LevelController>("Level");
    // Has no model, so the states it receives must be ignored without a crash and add nothing to
    // the log.
    Engine::GameObject::Create("Empty")->AddComponent<LevelController>("Empty", false);
    Info().Update(GameState::Win);
    // Startup was current when the controller subscribed, so just its handler is forwarded; Win
    // arrives as a full update with handler and completion.
    EXPECT_EQ(Log(), (Calls{"M.HandleStartup", "M.HandleWin", "M.WinCompleted"}));
}

struct Audio : SingletonComponent<Audio> {
    explicit Audio(std::string) {}
};

TEST_F(GameStateControllerTest, FirstLiveSingletonWinsAndADestroyedOneIsReplacedByTheNextConstructed) {
    EXPECT_EQ(Audio::GetSingleton(), nullptr);
    Audio* first = Make<Audio>("First");
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    Audio* second = Make<Audio>("Second", parent->GetTransform());
    EXPECT_EQ(Audio::GetSingleton(), first);
    EXPECT_TRUE(first->GetGameObject()->IsDontDestroyOnLoad());  // at the root
    // It sits under Parent, and it is also not the current singleton.
    EXPECT_FALSE(second->GetGameObject()->IsDontDestroyOnLoad());

    Engine::Object::Destroy(first->GetGameObject());
    // Destruction is deferred, so a frame has to pass before the singleton slot is empty.
    Frame();
    EXPECT_EQ(Audio::GetSingleton(), nullptr);  // not handed to the existing second one
    Audio* third = Make<Audio>("Third");
    // The second one is still alive, yet the slot goes to the newly constructed third.
    EXPECT_EQ(Audio::GetSingleton(), third);
}

TEST_F(GameStateControllerTest, ProgramSetsStartupAndMarksOnlyItsParentToSurvive) {
    Program* program = Make<Program>("Program");
    EXPECT_EQ(Info().GetState(), GameState::Startup);
    EXPECT_FALSE(program->GetGameObject()->IsDontDestroyOnLoad());

    // The first Program already set Startup, so without a reset the last check would pass whether
    // or not the second one did anything.
    StartOver();
    Engine::GameObject* root = Engine::GameObject::Create("StartupRoot");
    Make<Program>("Program", root->GetTransform());
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
    EXPECT_EQ(Info().GetState(), GameState::Startup);
}

TEST_F(GameStateControllerTest, SceneLoadRunsProgramThenStartupThenTheOthersThenInitialized) {
    // Initialized comes from Startup's own after-load hook.
    using RecordedStartup = Recorded<Startup>;  // keeps Startup's execution order
    // Objects are created as A, R, Startup, Program but wake as Program, Startup, A, R. Program
    // publishes Startup before anyone has subscribed, so the others receive only its handler on
    // subscribing. Initialized is published once they have subscribed, so it reaches them with
    // handler and completion, in subscription order.
    Engine::Scene::Load([] {
        Make<Watcher>("A");              // created first, wakes after the start-up pair
        Make<Repeater>("R");
        Make<RecordedStartup>("Startup");
        Make<Program>("Program");
    });
    EXPECT_EQ(Log(), (Calls{"Startup.HandleStartup", "A.HandleStartup", "R.HandleStartup",
                            "Startup.HandleInitialized", "A.HandleInitialized", "R.HandleInitialized",
                            "Startup.InitializedCompleted", "A.InitializedCompleted", "R.InitializedCompleted"}));
    EXPECT_EQ(Info().GetState(), GameState::Initialized);
}

}  // namespace

namespace {

// Subscribed by someone else before it ever woke (what the UI canvas does to its panels).
struct Sleeper : Recorded<GameStateController> {
    using Recorded::Recorded;
};

TEST_F(GameStateControllerTest, ControllerDestroyedBeforeWakingLeavesTheStateHolder) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    // Made inactive before the component is added, so the component's Awake does not run.
    holder->SetActive(false);
    Sleeper* sleeper = holder->AddComponent<Sleeper>("S");
    // Subscribed by hand, since this type has no Awake of its own to do it. OnDestroy will not run
    // either, so leaving the observer list cannot depend on it.
    Info().Subscribe(sleeper);
    Engine::Object::Destroy(holder);
    Frame();  // deleted at the end of the frame, without OnDestroy: it never woke
    Log().clear();
    Info().Update(GameState::Playing);  // must not reach the deleted controller
    EXPECT_TRUE(Log().empty());
}

}  // namespace
