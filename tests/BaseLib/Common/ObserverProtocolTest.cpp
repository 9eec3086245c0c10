/*
 * Drives a small observable value through subscription, publication and removal, and checks the
 * exact calls that reach its observers. All recorders of a test append to one shared log, so an
 * expected vector also shows how calls to different observers interleave. A publication makes two
 * passes over the observers, OnNext to each and then OnCompleted to each. The later tests change
 * the list, publish again or throw from inside a callback, to pin down what the rest of the
 * running publication does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaseLib/Common/ObservableInfo.h"

namespace {

using namespace Vunel::BaseLib::Common;
using Calls = std::vector<std::string>;

// The constructor creates the subscription, because without one every operation does nothing, as
// BareInfo shows. Set stores the value before publishing, so observers that read it from the
// object see the new one.
struct ValueInfo : ObservableInfo<ValueInfo> {
    int Value = 0;
    ValueInfo() { CreateSubscription(this); }
    void Set(int value) {
        Value = value;
        UpdateObservable(this);
    }
    void PublishNull() { UpdateObservable(nullptr); }
};

// No subscription at all: every operation must do nothing.
struct BareInfo : ObservableInfo<BareInfo> {
    void Publish() { UpdateObservable(this); }
};

// Records "<name>.next(<value>)" and "<name>.done(<value>)"; optional hooks act after recording.
struct Recorder : IObserver<ValueInfo> {
    Recorder(std::string name, Calls& calls, ValueInfo& info) : Name(std::move(name)), Log(calls), Info(info) {}
    void OnNext(ValueInfo* value) override {
        // Dereferenced without a check: this relies on a null publication calling nobody.
        Log.push_back(Name + ".next(" + std::to_string(value->Value) + ")");
        // The hook runs after the entry is logged, so a hook that throws or publishes still leaves
        // its own call first.
        if (Next) Next();
    }
    void OnError(std::exception_ptr) override { Log.push_back(Name + ".error"); }
    void OnCompleted() override {
        // OnCompleted carries no value, so the current one is read from Info. An outer pass that
        // resumes after a nested Set(2) therefore logs done(2), not done(1).
        Log.push_back(Name + ".done(" + std::to_string(Info.Value) + ")");
        if (Done) Done();
    }
    std::string Name;
    Calls& Log;
    ValueInfo& Info;
    std::function<void()> Next, Done;
};

struct ObserverProtocol : ::testing::Test {
    // The order of these members matters: the recorders keep references to calls and info, which
    // must be built before them and destroyed after them.
    Calls calls;
    ValueInfo info;
    Recorder a{"A", calls, info}, b{"B", calls, info}, c{"C", calls, info};
    void SubscribeAll() {
        for (Recorder* r : {&a, &b, &c}) info.Subscribe(r);
        // Subscribing already delivers the current value, so the log would otherwise start with
        // three next(0) entries.
        calls.clear();
    }
};

TEST_F(ObserverProtocol, SubscribeDeliversCurrentValueOnceAndNoCompletion) {
    info.Set(7);
    info.Subscribe(&a);
    EXPECT_EQ(calls, (Calls{"A.next(7)"}));
}

TEST_F(ObserverProtocol, DuplicateSubscriptionIsIgnoredAndOneUnsubscribeRemovesIt) {
    info.Subscribe(&a);
    // The second call neither lists the observer again nor repeats the first delivery, so one
    // next(0) is logged.
    info.Subscribe(&a);
    EXPECT_EQ(calls, (Calls{"A.next(0)"}));
    calls.clear();
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "A.done(1)"}));
    calls.clear();
    info.Unsubscribe(&a);
    info.Set(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObserverProtocol, PublicationSendsOnNextToAllThenOnCompletedToAll) {
    SubscribeAll();
    info.Set(3);
    EXPECT_EQ(calls, (Calls{"A.next(3)", "B.next(3)", "C.next(3)", "A.done(3)", "B.done(3)", "C.done(3)"}));
}

TEST_F(ObserverProtocol, ResubscribedObserverMovesToTheEnd) {
    SubscribeAll();
    info.Unsubscribe(&a);
    // Coming back appends: the order a, b, c becomes b, c, a, and both passes follow it.
    info.Subscribe(&a);
    calls.clear();
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"B.next(1)", "C.next(1)", "A.next(1)", "B.done(1)", "C.done(1)", "A.done(1)"}));
}

TEST_F(ObserverProtocol, NullValueOrMissingSubscriptionCallsNobody) {
    SubscribeAll();
    // Written directly, without Set, so this alone publishes nothing.
    info.Value = 5;
    info.PublishNull();
    EXPECT_TRUE(calls.empty());

    BareInfo bare;
    struct Silent : IObserver<BareInfo> {
        int calls = 0;
        void OnNext(BareInfo*) override { ++calls; }
        void OnError(std::exception_ptr) override { ++calls; }
        void OnCompleted() override { ++calls; }
    } silent;
    bare.Subscribe(&silent);
    bare.Publish();
    bare.Unsubscribe(&silent);
    EXPECT_EQ(silent.calls, 0);
}

TEST_F(ObserverProtocol, PublishingFromACompletionRunsTheInnerPublicationFirst) {
    SubscribeAll();
    // The test for 1 ends the recursion: when the inner Set(2) reaches B's completion the value is
    // 2. The inner publication finishes both passes before the outer one goes on to C, which then
    // logs a second done(2).
    b.Done = [&] { if (info.Value == 1) info.Set(2); };
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "B.next(1)", "C.next(1)", "A.done(1)", "B.done(1)",
                            "A.next(2)", "B.next(2)", "C.next(2)", "A.done(2)", "B.done(2)", "C.done(2)",
                            "C.done(2)"}));
}

// A change made in pass 1 is seen by the whole outer pass 2: every observer completes twice.
TEST_F(ObserverProtocol, PublishingFromOnNextMakesEveryObserverCompleteTwice) {
    SubscribeAll();
    b.Next = [&] { if (info.Value == 1) info.Set(2); };
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "B.next(1)", "A.next(2)", "B.next(2)", "C.next(2)",
                            "A.done(2)", "B.done(2)", "C.done(2)",
                            "C.next(2)", "A.done(2)", "B.done(2)", "C.done(2)"}));
}

TEST_F(ObserverProtocol, UnsubscribingDuringDeliveryStopsThePublicationAndTheRemovalStands) {
    SubscribeAll();
    // C leaves the list while pass 1 is walking it. The walk fails on its next step, so C gets no
    // OnNext and pass 2 never starts.
    b.Next = [&] { info.Unsubscribe(&c); };
    EXPECT_THROW(info.Set(1), InvalidOperationException);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "B.next(1)"}));
    b.Next = nullptr;
    calls.clear();
    info.Set(2);
    EXPECT_EQ(calls, (Calls{"A.next(2)", "B.next(2)", "A.done(2)", "B.done(2)"}));
}

TEST_F(ObserverProtocol, SubscribingDuringDeliveryStopsThePublicationAndTheObserverStays) {
    info.Subscribe(&a);
    info.Subscribe(&b);
    // Subscribe delivers to C at once, inside A's handler, hence C.next(1) in the log. The changed
    // list then stops the walk before B is reached.
    a.Next = [&] { info.Subscribe(&c); };
    calls.clear();
    EXPECT_THROW(info.Set(1), InvalidOperationException);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "C.next(1)"}));
    a.Next = nullptr;
    calls.clear();
    info.Set(2);
    EXPECT_EQ(calls, (Calls{"A.next(2)", "B.next(2)", "C.next(2)", "A.done(2)", "B.done(2)", "C.done(2)"}));
}

TEST_F(ObserverProtocol, ThrowingHandlerEndsThePublicationAndTheValueStays) {
    SubscribeAll();
    b.Next = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(info.Set(4), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"A.next(4)", "B.next(4)"}));
    EXPECT_EQ(info.Value, 4);
}

TEST_F(ObserverProtocol, ObserverWhoseFirstDeliveryThrowsCanStillBeUnsubscribed) {
    // The observer is listed before its first delivery, so the exception leaves it subscribed
    // although Subscribe did not return normally.
    a.Next = [] { throw std::runtime_error("first delivery"); };
    EXPECT_THROW(info.Subscribe(&a), std::runtime_error);
    a.Next = nullptr;
    calls.clear();
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"A.next(1)", "A.done(1)"}));  // it is listed
    calls.clear();
    info.Unsubscribe(&a);
    info.Set(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObserverProtocol, UnsubscribeAllEmptiesTheBookAndLaterSubscriptionsWorkAsFirst) {
    SubscribeAll();
    info.Unsubscribe(&a);
    info.Unsubscribe(&a);  // twice: nothing more
    Recorder stranger{"X", calls, info};
    info.Unsubscribe(&stranger);
    info.Set(1);
    EXPECT_EQ(calls, (Calls{"B.next(1)", "C.next(1)", "B.done(1)", "C.done(1)"}));

    info.Unsubscribe();
    calls.clear();
    info.Set(2);
    EXPECT_TRUE(calls.empty());
    info.Subscribe(&c);
    info.Set(3);
    // The first entry is the delivery made by Subscribe, which has no completion; the other two
    // come from Set(3).
    EXPECT_EQ(calls, (Calls{"C.next(2)", "C.next(3)", "C.done(3)"}));
}

TEST(Unsubscriber, DisposingTwiceOrAfterTheObserverLeftDoesNothing) {
    struct Null : IObserver<int> {
        void OnNext(int*) override {}
        void OnError(std::exception_ptr) override {}
        void OnCompleted() override {}
    } first, second;
    int value = 0;
    Observable<int> provider(&value);
    auto token = provider.Subscribe(&first);
    ASSERT_TRUE(token);
    // A duplicate subscription yields an empty token, so the first token stays the one that
    // removes the observer.
    EXPECT_FALSE(provider.Subscribe(&first));
    auto other = provider.Subscribe(&second);
    token->Dispose();
    token->Dispose();
    EXPECT_FALSE(provider.Contains(&first));
    EXPECT_TRUE(provider.Contains(&second));
}

}  // namespace
