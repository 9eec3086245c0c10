/*
 * Pins the order in which GameStateInfo delivers state changes, using plain observers without any
 * game objects. Recorder maps OnNext to a state's handler and OnCompleted to its completion hook,
 * noting each call in the fixture's list. Update first runs the handlers of the subscribed
 * observers in order, then their completions. The derived recorders call Update again from inside
 * a hook, which shows how a nested change finishes before the interrupted pass goes on with the
 * new state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/Model.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Calls = std::vector<std::string>;

// A plain observer that dispatches like every game-state controller and records each hook.
struct Recorder : GameStateModel, Vunel::BaseLib::Common::IObserver<GameStateInfo> {
    Recorder(std::string name, Calls& calls) : Name(std::move(name)), Log(calls) {}
    void OnNext(GameStateInfo* value) override {
        if (value) DispatchStateHandler(*this, value->GetState());
    }
    void OnError(std::exception_ptr) override {}
    // Looks up the state at the moment of the call, as OnCompleted carries no value. If an earlier
    // observer changed the state during this pass, later ones complete the new state instead of
    // the old.
    void OnCompleted() override { DispatchStateCompleted(*this, GameStateInfo::GetSingleton().GetState()); }

#define RECORD_HANDLER(S) void Handle##S##State() override { Log.push_back(Name + ".Handle" #S); }
#define RECORD_COMPLETED(S) void S##StateCompleted() override { Log.push_back(Name + "." #S "Completed"); }
    VUNEL_GAME_STATE_LIST(RECORD_HANDLER)
    VUNEL_GAME_STATE_LIST(RECORD_COMPLETED)
#undef RECORD_HANDLER
#undef RECORD_COMPLETED

    std::string Name;
    // Refers to a list owned by the test, so that several recorders write into one sequence; the
    // list must outlive them.
    Calls& Log;
};

struct GameStateDelivery : ::testing::Test {
    Calls calls;
    static GameStateInfo& Info() { return GameStateInfo::GetSingleton(); }
};

TEST_F(GameStateDelivery, SameStateTwicePublishesOnce) {
    Recorder a("A", calls);
    Info().Subscribe(&a);
    Info().Update(GameState::Startup);
    Info().Update(GameState::Startup);
    // Subscribing while the state is None adds no entry, and the second Update returns without a
    // pass because the state is unchanged.
    EXPECT_EQ(calls, (Calls{"A.HandleStartup", "A.StartupCompleted"}));  // None has no handler
}

TEST_F(GameStateDelivery, LateSubscriberGetsOnlyTheCurrentStatesHandler) {
    Info().Update(GameState::Playing);
    Recorder a("A", calls);
    Info().Subscribe(&a);
    EXPECT_EQ(calls, (Calls{"A.HandlePlaying"}));
    EXPECT_EQ(Info().GetState(), GameState::Playing);
}

// A change made in a handler (pass 1): B after the changer gets the new state's handler from the
// outer pass, and both complete the new state twice; nobody completes Won.
TEST_F(GameStateDelivery, ChangeInsideAHandlerIsDeliveredFirstAndTheOuterPassCarriesTheNewState) {
    struct Mover : Recorder {
        using Recorder::Recorder;
        void HandleWonState() override {
            // Recorded before the change, so HandleWon comes ahead of the calls that the nested
            // Update makes.
            Recorder::HandleWonState();
            GameStateInfo::GetSingleton().Update(GameState::Upgrade);
        }
    } m("M", calls);
    Recorder b("B", calls);
    Info().Subscribe(&m);
    Info().Subscribe(&b);
    Info().Update(GameState::Won);
    // Calls two to five belong to the nested Upgrade pass, which runs to its end inside M's
    // handler. The last three are the outer Won pass continuing: B's handler, then both
    // completions, each reading Upgrade by then.
    EXPECT_EQ(calls, (Calls{"M.HandleWon", "M.HandleUpgrade", "B.HandleUpgrade", "M.UpgradeCompleted",
                            "B.UpgradeCompleted", "B.HandleUpgrade", "M.UpgradeCompleted", "B.UpgradeCompleted"}));
}

// Stand-in with the repeater's follow-ups, to pin the delivery itself.
struct FollowUps : Recorder {
    using Recorder::Recorder;
    // Update returns after the new state has been delivered in full, so the observers behind this
    // one resume with the state already changed.
    void RestartStateCompleted() override { Recorder::RestartStateCompleted(); GameStateInfo::GetSingleton().Update(GameState::Ready); }
    void RestoreStateCompleted() override { Recorder::RestoreStateCompleted(); GameStateInfo::GetSingleton().Update(GameState::Ready); }
    void ReplayStateCompleted() override { Recorder::ReplayStateCompleted(); GameStateInfo::GetSingleton().Update(GameState::Restore); }
};

TEST_F(GameStateDelivery, FollowUpFromACompletionPassReachesLaterObserversOnlyAsTheNewState) {
    Recorder a("A", calls), b("B", calls);
    FollowUps r("R", calls);
    // The list type is spelled out because the recorders have different types and need a common
    // observer pointer. Its order is the delivery order: r in the middle leaves one observer on
    // each side of the follow-up.
    for (auto* o : std::initializer_list<Vunel::BaseLib::Common::IObserver<GameStateInfo>*>{&a, &r, &b}) Info().Subscribe(o);
    Info().Update(GameState::Restart);
    // Twelve calls: three Restart handlers, two Restart completions until R publishes Ready, six
    // calls for Ready's own two passes, and one more ReadyCompleted for B as the interrupted pass
    // ends.
    EXPECT_EQ(calls, (Calls{"A.HandleRestart", "R.HandleRestart", "B.HandleRestart",
                            "A.RestartCompleted", "R.RestartCompleted",
                            "A.HandleReady", "R.HandleReady", "B.HandleReady",
                            "A.ReadyCompleted", "R.ReadyCompleted", "B.ReadyCompleted",
                            "B.ReadyCompleted"}));
    EXPECT_EQ(Info().GetState(), GameState::Ready);
}

}  // namespace
