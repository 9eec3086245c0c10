/*
 * Checks the typed event: which handlers count as the same, what a raise calls when the list
 * changes under it, and what becomes of handlers whose owner is destroyed or that throw. Handlers
 * append a tag and the raised value to one global list, so comparing that list shows who was
 * called, in what order and with which value. The fixture empties it before each test and captures
 * the log for the throwing case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "LogCapture.h"

namespace {

using Engine::Event;

std::vector<std::string> g_Calls;

// Derives from Object, which lets an event notice that its target has been destroyed and drop the
// handler.
struct Listener : Engine::Object {
    explicit Listener(std::string tag) : Tag(std::move(tag)) {}
    void OnValue(int v) { g_Calls.push_back(Tag + ":" + std::to_string(v)); }
    void OnValueConst(int v) const { g_Calls.push_back(Tag + " const:" + std::to_string(v)); }
    void Throw(int) { throw std::runtime_error("handler failed"); }
    std::string Tag;
};

// Has no handler of its own, so it is registered through a method of its base, with a pointer of
// either type.
struct DerivedListener : Listener {
    DerivedListener() : Listener("derived") {}
};

struct PlainTarget {  // not an Object: must remove itself before it dies
    void OnValue(int v) { g_Calls.push_back("plain:" + std::to_string(v)); }
};

void FreeHandler(int v) { g_Calls.push_back("free:" + std::to_string(v)); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls.clear(); }
    EngineTest::LogCapture m_Log;
};

// A handler is identified by its target together with its method, or by the function pointer
// alone. Adding the same pair twice is refused with false, and so is removing one that is not
// there.
TEST_F(EventTest, HandlerIdentityRefusesDuplicatesAndRemoves) {
    Event<int> e;
    Listener a("a"), b("b");
    PlainTarget plain;
    EXPECT_TRUE(e.Add(&a, &Listener::OnValue));
    EXPECT_FALSE(e.Add(&a, &Listener::OnValue));
    EXPECT_TRUE(e.Add(&b, &Listener::OnValue));        // same method, another target
    EXPECT_TRUE(e.Add(&a, &Listener::OnValueConst));   // same target, another method
    EXPECT_TRUE(e.Add(&plain, &PlainTarget::OnValue));
    EXPECT_TRUE(e.Add(&FreeHandler));
    EXPECT_FALSE(e.Add(&FreeHandler));
    DerivedListener derived;
    EXPECT_TRUE(e.Add(&derived, &Listener::OnValue));  // a base-class method on a derived target
    // The same object seen through its base pointer is still the same target, so the static type
    // of the pointer does not get a duplicate in.
    EXPECT_FALSE(e.Add(static_cast<Listener*>(&derived), &Listener::OnValue));
    EXPECT_TRUE(e.Remove(&derived, &Listener::OnValue));
    // A lambda has nothing to compare it by, so the returned token is the way to remove it.
    Engine::EventToken t1 = e.Add([](int v) { g_Calls.push_back("fn:" + std::to_string(v)); });
    EXPECT_TRUE(t1);
    // a, b, a const, plain, free and the lambda; derived has already been removed again.
    EXPECT_EQ(e.Count(), 6u);

    e.Raise(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:1", "b:1", "a const:1", "plain:1", "free:1", "fn:1"}));

    EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(e.Remove(&a, &Listener::OnValue));
    EXPECT_TRUE(e.Remove(&plain, &PlainTarget::OnValue));
    EXPECT_TRUE(e.Remove(&FreeHandler));
    EXPECT_TRUE(e.Remove(t1));
    EXPECT_FALSE(e.Remove(t1));
    g_Calls.clear();
    e.Raise(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:2", "a const:2"}));
    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
}

TEST_F(EventTest, RaiseIteratesSnapshot) {
    Event<int> e;
    Listener a("a"), b("b"), late("late");
    e.Add([&](int v) {
        g_Calls.push_back("first:" + std::to_string(v));
        e.Add(&late, &Listener::OnValue);  // waits for the next raise
        e.Remove(&b, &Listener::OnValue);  // still called this once
        if (v == 1) e.Raise(10);           // nested raise sees the list as it is now
    });
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Raise(1);
    // The outer raise walks the list as it was: first, a, b. Its first handler changes the list to
    // first, a, late, which the nested raise of 10 walks to the end before the outer one goes on
    // to a:1 and b:1. In the nested call the repeated Add and Remove change nothing, and v is 10,
    // so it does not nest further.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first:1", "first:10", "a:10", "late:10", "a:1", "b:1"}));
    g_Calls.clear();
    e.Raise(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first:2", "a:2", "late:2"}));
}

TEST_F(EventTest, DestroyedOwnersAreDroppedNeverCalled) {
    Event<int> e;
    auto a = std::make_unique<Listener>("a");
    auto owner = std::make_unique<Listener>("owner");
    Listener b("b");
    e.Add(a.get(), &Listener::OnValue);
    e.Add(owner.get(), [](int) { g_Calls.push_back("owned fn"); });
    e.Add([&](int) { a.reset(); });  // the next handler's owner dies mid-raise
    e.Add(a.get(), &Listener::OnValueConst);
    e.Add(&b, &Listener::OnValue);
    owner.reset();
    // Five handlers were added; the one owned by owner no longer counts, even though nothing has
    // been raised since it died.
    EXPECT_EQ(e.Count(), 4u);
    e.Raise(3);
    // a gets its first call, the third handler then destroys it, and its const handler is skipped
    // although it was in the list when the raise began. The resetting lambda and b remain.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:3", "b:3"}));
    EXPECT_EQ(e.Count(), 2u);

    // A new object in the freed slot is not mistaken for the dead one.
    Listener reuse("reuse");
    EXPECT_TRUE(e.Add(&reuse, &Listener::OnValue));
}

TEST_F(EventTest, ThrowingHandlerIsLoggedAndOthersRun) {
    Event<int> e("Scores.Changed");
    Listener a("a"), b("b");
    e.Add(&a, &Listener::Throw);
    // The thrown value is no std::exception, so there is no what() to log; the message names its
    // type instead.
    e.Add([](int) { throw 42; });
    e.Add(&b, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:5"}));
    ASSERT_EQ(m_Log.CountOf(Engine::LogType::Exception), 2u);
    EXPECT_EQ(m_Log.Messages[0].Text, "std::runtime_error: handler failed");
    // The name given to the event stands in for a stack trace, telling which event the handler
    // failed in.
    EXPECT_EQ(m_Log.Messages[0].StackTrace, "at Scores.Changed");
    EXPECT_NE(m_Log.Messages[1].Text.find("int"), std::string::npos);
}

}  // namespace
