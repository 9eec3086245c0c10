/*
 * Checks how Log collects error texts and hands them to a sender. Distinct texts stay pending
 * until there are three or Flush is called, then go out in call order. The fixture's sender
 * appends to one list behind a mutex, and tests read it with Take, which also empties it, so each
 * check sees just what arrived since the last one. Some tests put in a sender of their own to see
 * what a flush does when the sender throws or itself writes to Log.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Framework/App/Log.h"
#include "Sdk/Analytics/Analytics.h"

namespace {

using Vunel::BaseLib::Framework::Log;
using Texts = std::vector<std::string>;

// What reached the analytics side, in arrival order; the sender runs on any thread.
struct Sent {
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static Texts& List() {
        static Texts list;
        return list;
    }
    static void Record(const std::string& text) {
        std::lock_guard guard(Lock());
        List().push_back(text);
    }
    // Swaps the list out while holding the lock, so a text recorded by another thread lands either
    // in this result or in the next one, never in neither.
    static Texts Take() {
        std::lock_guard guard(Lock());
        return std::exchange(List(), {});
    }
};

struct ErrorLog : ::testing::Test {
    void SetUp() override {
        Sent::Take();
        Log::SetSender(&Sent::Record);
    }
};

// Lives in the unnamed namespace on purpose of the test below: its expected text contains
// "(anonymous namespace)::CustomError", so moving or renaming the type changes that text.
struct CustomError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST_F(ErrorLog, PendingAndSentFollowTheDistinctTexts) {
    const std::runtime_error first("first");
    const std::logic_error second("second");
    struct Case {
        const char* name;
        void (*writes)(const std::runtime_error&, const std::logic_error&);
        Texts sent;
        Texts pending;
    };
    // In the blank case "", "  \t" and "x" are three distinct texts, so the third write flushes,
    // yet only "x" reaches the sender. In the last case four writes hold two distinct texts, one
    // short of a flush.
    const Case cases[] = {
        {"three distinct texts flush at the third, in call order",
         [](auto&, auto&) { Log::Write("a"), Log::Write("b"), Log::Write("c"); },
         {"a", "b", "c"}, {}},
        {"one exception twice, then another: two pending",
         [](auto& f, auto& s) { Log::Write(f), Log::Write(f), Log::Write(s); },
         {}, {"std::runtime_error: first", "std::logic_error: second"}},
        {"null changes nothing",
         [](auto&, auto&) { Log::Write(static_cast<const char*>(nullptr)), Log::Write(std::exception_ptr()); },
         {}, {}},
        {"blank texts count towards three but are not sent",
         [](auto&, auto&) { Log::Write(""), Log::Write("  \t"), Log::Write("x"); },
         {"x"}, {}},
        {"a flushed text can be recorded again",
         [](auto&, auto&) { Log::Write("a"), Log::Write("b"), Log::Write("c"), Log::Write("a"); },
         {"a", "b", "c"}, {"a"}},
        {"duplicates of a pending text do not count",
         [](auto&, auto&) { Log::Write("a"), Log::Write("a"), Log::Write("b"), Log::Write("a"); },
         {}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pending texts outlive a case: the second one leaves two behind, while the third expects
        // none.
        Log::DiscardPending();
        Sent::Take();
        c.writes(first, second);
        EXPECT_EQ(Sent::Take(), c.sent);
        EXPECT_EQ(Log::GetPending(), c.pending);
    }
}

TEST_F(ErrorLog, FlushSendsASinglePendingTextAtOnce) {
    Log::Write("paused with one error");
    EXPECT_TRUE(Sent::Take().empty());
    Log::Flush();
    EXPECT_EQ(Sent::Take(), Texts{"paused with one error"});
    EXPECT_TRUE(Log::GetPending().empty());
    Log::Flush();
    EXPECT_TRUE(Sent::Take().empty());
}

TEST_F(ErrorLog, ExceptionTextNamesTheDynamicTypeMessageAndStack) {
    const CustomError custom("bad thing");
    const std::exception& asBase = custom;
    Log::Write(asBase, "  at Level.Load");
    Log::Write(std::make_exception_ptr(std::out_of_range("index 7")));
    // Sends the two texts now. Without it the next write would be the third distinct text and all
    // three would go out together, leaving nothing pending to check.
    Log::Flush();
    Log::Write(std::make_exception_ptr(42));
    EXPECT_EQ(Sent::Take(), (Texts{"(anonymous namespace)::CustomError: bad thing\n  at Level.Load",
                                   "std::out_of_range: index 7"}));
    EXPECT_EQ(Log::GetPending(), Texts{"int: (not a std::exception)"});
}

TEST_F(ErrorLog, ThrowingSenderEndsTheFlushAndDropsTheRestOfTheBatch) {
    // Static, so that the lambda can count without a capture; set back to 0 in case the test is
    // repeated in one process.
    static int calls = 0;
    calls = 0;
    Log::SetSender([](const std::string&) {
        ++calls;
        throw std::runtime_error("service down");
    });
    Log::Write("a");
    Log::Write("b");
    // The exception comes out of the third Write. One call was made, for "a"; "b" and "c" are
    // neither tried nor put back as pending.
    EXPECT_THROW(Log::Write("c"), std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::GetPending().empty());
}

TEST_F(ErrorLog, SenderThatLogsDoesNotDeadlock) {
    // Each delivery adds a new pending text, so "while sending c" is the third and starts a flush
    // inside the running one. Returning early for those texts ends the recursion. A lock held by
    // Log around the sender call would hang here.
    Log::SetSender([](const std::string& text) {
        Sent::Record(text);
        if (text.starts_with("while")) return;
        Log::Write("while sending " + text);
    });
    Log::Write("a");
    Log::Write("b");
    Log::Write("c");
    EXPECT_EQ(Sent::Take(), (Texts{"a", "b", "c", "while sending a", "while sending b", "while sending c"}));
}

TEST_F(ErrorLog, CommonHelpersReportThroughIt) {
    Log::ConnectCommonWriter();
    Vunel::BaseLib::Common::LogWriter::Write("from a helper");
    EXPECT_EQ(Log::GetPending(), Texts{"from a helper"});
}

TEST_F(ErrorLog, DefaultSenderIsAnAnalyticsErrorEvent) {
    Log::SetSender(nullptr);
    Log::Write("to the service");
    Log::Flush();
    const auto events = Sdk::Analytics::GetRecentEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"type\":\"error\",\"severity\":\"Error\",\"message\":\"to the service\""),
              std::string::npos);
}

TEST_F(ErrorLog, WritesFromManyThreadsArriveOnceEach) {
    constexpr int kThreads = 8;
    constexpr int kTexts = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kTexts; ++i) {
                // The 8 * 500 = 4000 numbered texts are each written once, so each must arrive
                // exactly once. "shared" is written 72 times per thread and merges while pending,
                // so only a lower bound of 1 holds for it.
                Log::Write("thread " + std::to_string(t) + " error " + std::to_string(i));
                if (i % 7 == 0) Log::Write("shared");
                if (i % 50 == 0) Log::Flush();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Up to two texts can still be pending after the joins.
    Log::Flush();

    std::map<std::string, int> counts;
    for (const std::string& text : Sent::Take()) ++counts[text];
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kTexts; ++i)
            ASSERT_EQ(counts["thread " + std::to_string(t) + " error " + std::to_string(i)], 1) << t << "/" << i;
    EXPECT_GE(counts["shared"], 1);
    // 4001 keys: the numbered texts plus "shared". A torn or mixed text would add another key.
    EXPECT_EQ(counts.size(), std::size_t(kThreads * kTexts + 1));
}

}  // namespace
