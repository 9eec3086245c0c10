#include <string>
#include <vector>

#include "BaseLib/Framework/Presentation/FollowUpPanels.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "BaseLib/Framework/Presentation/UICanvas.h"
#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Scene.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::GameObject;
using States = std::vector<GameState>;

class TestCanvas final : public UICanvas {};

// A control whose answer the test sets; counts the questions.
class FlagControl final : public UIControl {
public:
    bool Answer = true;
    int Asked = 0;
    bool CanShow() override {
        ++Asked;
        return Answer;
    }
};

// Records every state delivered to it.
struct StateLog : Vunel::BaseLib::Common::IObserver<GameStateInfo> {
    States Seen;
    void OnNext(GameStateInfo* info) override { Seen.push_back(info->GetState()); }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
};

class UICanvasTest : public PanelsTest::Fixture {
protected:
    // The program's first-load hooks (Startup's move to Initialized among them) run on this
    // empty load, so the canvases' loads below leave the states the tests set alone.
    void SetUp() override {
        Fixture::SetUp();
        Engine::Scene::Load([] {});
    }

    static GameStateInfo& Info() { return GameStateInfo::GetSingleton(); }

    template <class P = StatePanel>
    static P* Panel(const std::string& name, Engine::Component* parent, States states, bool active = true) {
        P* panel = Make<P>(name, parent);
        panel->GameStates = std::move(states);
        panel->GetGameObject()->SetActive(active);
        return panel;
    }
    static bool Shown(const Engine::Component* c) { return c->GetGameObject()->IsActiveSelf(); }

    // The canvas and its panels built as the scene builds them: hooks run after the build.
    template <class Build>
    TestCanvas* LoadCanvas(Build build) {
        TestCanvas* canvas = nullptr;
        Engine::Scene::Load([&] {
            GameObject* root = GameObject::Create("UI");
            canvas = root->AddComponent<TestCanvas>();
            build(canvas);
        });
        return canvas;
    }
};

TEST_F(UICanvasTest, ShowsExactlyThePanelsListedForEachState) {
    Info().Update(GameState::Startup);
    StatePanel *start, *ready, *play, *none, *outside;
    TestCanvas* canvas = LoadCanvas([&](TestCanvas* c) {
        start = Panel("Start", c, {GameState::Startup});
        ready = Panel("Ready", c, {GameState::Ready, GameState::Playing});
        play = Panel("Play", c, {GameState::Playing, GameState::Playing}, false);
        none = Panel("NoneOnly", c, {GameState::None});
        outside = Panel("Outside", nullptr, {GameState::Ready});
    });
    // A multi-state panel and a state listed twice each give one container.
    ASSERT_EQ(canvas->GetUIBehaviours().size(), 3u);
    EXPECT_TRUE(Shown(start));
    EXPECT_FALSE(Shown(ready));
    EXPECT_FALSE(Shown(play));

    struct Case {
        GameState State;
        bool Start, Ready, Play;
    };
    const Case cases[] = {
        {GameState::Ready, false, true, false},  {GameState::Playing, false, true, true},
        {GameState::None, false, true, true},    {GameState::Lost, false, false, false},
        {GameState::Startup, true, false, false},
    };
    for (const Case& c : cases) {
        // The holder never returns to None, so that pass is asked for directly.
        if (c.State == GameState::None) canvas->ShowUIBehaviours(GameState::None);
        else Info().Update(c.State);
        SCOPED_TRACE(static_cast<int>(c.State));
        EXPECT_EQ(Shown(start), c.Start);
        EXPECT_EQ(Shown(ready), c.Ready);
        EXPECT_EQ(Shown(play), c.Play);
        EXPECT_TRUE(Shown(none));     // listed for None only: never touched
        EXPECT_TRUE(Shown(outside));  // not below the canvas: never touched
    }
}

TEST_F(UICanvasTest, ControlsAreAskedOnlyWhenTheirPanelIsEnabled) {
    Info().Update(GameState::Startup);
    FlagControl* control = nullptr;
    LoadCanvas([&](TestCanvas* c) {
        StatePanel* panel = Panel("Hud", c, {GameState::Ready, GameState::Playing}, false);
        control = Make<FlagControl>("Ad", panel);
    });
    EXPECT_EQ(control->Asked, 0);
    Info().Update(GameState::Ready);
    EXPECT_EQ(control->Asked, 1);
    EXPECT_TRUE(Shown(control));

    control->Answer = false;
    Info().Update(GameState::Playing);  // still shown: not re-enabled, not asked
    EXPECT_EQ(control->Asked, 1);
    EXPECT_TRUE(Shown(control));

    Info().Update(GameState::Lost);
    Info().Update(GameState::Ready);
    EXPECT_EQ(control->Asked, 2);
    EXPECT_FALSE(Shown(control));
}

TEST_F(UICanvasTest, ClosingTheLostAndOverPanelsMovesTheGameOnInsideTheCall) {
    Info().Update(GameState::Startup);
    LostPanel* lost = nullptr;
    OverPanel* over = nullptr;
    StatePanel* restore = nullptr;
    LoadCanvas([&](TestCanvas* c) {
        lost = Panel<LostPanel>("Lost", c, {GameState::Lost});
        over = Panel<OverPanel>("Over", c, {GameState::Over});
        restore = Panel("Restore", c, {GameState::Restore});
    });
    StateLog log;
    Info().Subscribe(&log);
    Info().Update(GameState::Lost);
    ASSERT_TRUE(Shown(lost));

    lost->BtnClose_Click();
    EXPECT_EQ(Info().GetState(), GameState::Over);
    EXPECT_FALSE(Shown(lost));
    EXPECT_TRUE(Shown(over));

    over->BtnRestore_Click();
    EXPECT_EQ(Info().GetState(), GameState::Restore);
    EXPECT_FALSE(Shown(over));
    EXPECT_TRUE(Shown(restore));
    EXPECT_EQ(log.Seen, (States{GameState::Startup, GameState::Lost, GameState::Over, GameState::Restore}));

    // Hidden by the canvas because the state left Lost (or Over): nothing follows.
    Info().Update(GameState::Lost);
    Info().Update(GameState::Restore);
    Info().Update(GameState::Over);
    Info().Update(GameState::Ready);
    EXPECT_EQ(Info().GetState(), GameState::Ready);
    Info().Unsubscribe(&log);
}

TEST_F(UICanvasTest, TearingTheCanvasDownPublishesNothing) {
    Info().Update(GameState::Startup);
    TestCanvas* canvas = LoadCanvas([&](TestCanvas* c) { Panel<LostPanel>("Lost", c, {GameState::Lost}); });
    Info().Update(GameState::Lost);
    Engine::Object::Destroy(canvas->GetGameObject());
    Frame();
    EXPECT_EQ(Info().GetState(), GameState::Lost);
}

// A panel whose disable step publishes a newer state: the newer pass wins for every panel,
// also those registered after the one that published.
class MovesOnWhenHidden final : public StatePanel {
public:
    void OnDisable() override {
        if (GameStateInfo::GetSingleton().GetState() == GameState::Won)
            GameStateInfo::GetSingleton().Update(GameState::Upgrade);
    }
};

TEST_F(UICanvasTest, AStatePublishedInsideThePassIsNotUndoneByTheRestOfIt) {
    Info().Update(GameState::Playing);
    StatePanel *won, *upgrade;
    LoadCanvas([&](TestCanvas* c) {
        Panel<MovesOnWhenHidden>("Mover", c, {GameState::Playing});
        won = Panel("Won", c, {GameState::Won});
        upgrade = Panel("Upgrade", c, {GameState::Upgrade});
    });
    Info().Update(GameState::Won);
    EXPECT_EQ(Info().GetState(), GameState::Upgrade);
    EXPECT_FALSE(Shown(won));
    EXPECT_TRUE(Shown(upgrade));
}

// The pass that was going on when a newer state was published goes on with the next panel,
// for the newer state, after every observer has received it: a panel whose condition an observer
// later in line made true is shown.
TEST_F(UICanvasTest, APassGoesOnWithTheNextPanelForTheStatePublishedInsideIt) {
    Info().Update(GameState::Playing);
    StatePanel *won, *bonus;
    TestCanvas* canvas = LoadCanvas([&](TestCanvas* c) {
        Panel<MovesOnWhenHidden>("Mover", c, {GameState::Playing});
        won = Panel("Won", c, {GameState::Won});
        bonus = Panel("Bonus", c, {GameState::None});
    });
    bool bonusReady = false;
    canvas->AddUIBehaviour(Engine::RectTransform::Of(bonus->GetGameObject()), GameState::Upgrade,
                           [&] { return bonusReady; });
    // Subscribed after the canvas: it hears Upgrade after the canvas's own pass for it.
    struct BonusUnlocker : Vunel::BaseLib::Common::IObserver<GameStateInfo> {
        bool* Ready = nullptr;
        void OnNext(GameStateInfo* info) override { *Ready = *Ready || info->GetState() == GameState::Upgrade; }
        void OnError(std::exception_ptr) override {}
        void OnCompleted() override {}
    } unlocker;
    unlocker.Ready = &bonusReady;
    Info().Subscribe(&unlocker);

    Info().Update(GameState::Won);
    EXPECT_EQ(Info().GetState(), GameState::Upgrade);
    EXPECT_TRUE(bonusReady);
    EXPECT_FALSE(Shown(won));
    EXPECT_TRUE(Shown(bonus));
    Info().Unsubscribe(&unlocker);
}

// Counts the canvas's calls; lives below the canvas.
class CountingSubscriber final : public Engine::Behaviour, public Vunel::BaseLib::Common::ISubscriber {
public:
    int Subscribed = 0;
    int* Unsubscribed = nullptr;
    void Subscribe() override { ++Subscribed; }
    void Unsubscribe() override { ++*Unsubscribed; }
};

TEST_F(UICanvasTest, SubscribesEverySubscriberBelowItAndSkipsDestroyedOnesAtTheEnd) {
    int unsubscribed = 0;
    CountingSubscriber *early, *inactive;
    TestCanvas* canvas = LoadCanvas([&](TestCanvas* c) {
        early = Make<CountingSubscriber>("Early", c);
        GameObject* off = GameObject::Create("Off", c->GetTransform());
        off->SetActive(false);
        inactive = Make<CountingSubscriber>("Deep", off->GetTransform());
    });
    early->Unsubscribed = inactive->Unsubscribed = &unsubscribed;
    EXPECT_EQ(early->Subscribed, 1);
    EXPECT_EQ(inactive->Subscribed, 1);

    Engine::Object::Destroy(early->GetGameObject());
    Frame();
    EXPECT_EQ(unsubscribed, 0);  // gone without the canvas calling it
    Engine::Object::Destroy(canvas->GetGameObject());
    Frame();
    EXPECT_EQ(unsubscribed, 1);  // only the one still alive
    Info().Update(GameState::Ready);  // the canvas is no longer an observer
}

}  // namespace
