/*
 * Checks how log messages travel from the caller to the subscribers of LogStream, using LogCapture
 * as the observer. Messages logged on the frame loop arrive at once, while those from other
 * threads, or from inside a handler, stay pending until a drain or flush. The Guard test follows
 * the same path for exceptions that CatchAndLog turns into messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "LogCapture.h"

namespace {

using Engine::LogType;

TEST(Log, TypesKeepTheirValues) {
    // Pins the numbers, so reordering the enumerators or inserting one in the middle fails here.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST(Log, FrameLoopMessagesArriveAtOnceWithCallerLocation) {
    EngineTest::LogCapture log;
    Engine::Debug::Log("hello");
    Engine::Debug::LogWarning("careful");
    Engine::Debug::LogError("broken");
    Engine::Debug::LogAssertion("false");
    // A fatal check, because the loop below indexes four entries.
    ASSERT_EQ(log.Messages.size(), 4u);
    const LogType expected[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.Messages[i].Type, expected[i]);
        EXPECT_NE(log.Messages[i].StackTrace.find("tests/Engine/Core/LogTest.cpp:"), std::string::npos)
            << log.Messages[i].StackTrace;
    }
    EXPECT_EQ(log.Messages[2].Text, "broken");
}

TEST(Log, MessagesFromManyThreadsAreDeliveredOnTheFrameLoop) {
    EngineTest::LogCapture log;
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                Engine::Debug::LogError(std::to_string(t) + "/" + std::to_string(i));
        });
    }
    // Joining first makes sure that all 8 * 200 = 1600 messages are queued before they are
    // counted.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(log.Messages.empty());  // nothing is delivered on a worker
    EXPECT_EQ(Engine::LogStream::PendingCount(), std::size_t(kThreads * kEach));

    Engine::MainThread::Drain();
    ASSERT_EQ(log.Messages.size(), std::size_t(kThreads * kEach));
    // Holds the next index expected from each thread; a missing key starts at 0. The text "3/17"
    // must therefore be the 18th message seen from thread 3, while messages of different threads
    // may interleave freely.
    std::map<int, int> nextPerThread;
    for (const auto& m : log.Messages) {
        EXPECT_EQ(m.DeliveredOn, std::this_thread::get_id());
        const int t = std::stoi(m.Text.substr(0, m.Text.find('/')));
        const int i = std::stoi(m.Text.substr(m.Text.find('/') + 1));
        EXPECT_EQ(i, nextPerThread[t]++) << "per-thread order kept";
    }
}

TEST(Log, HandlerThatLogsDoesNotRecurse) {
    EngineTest::LogCapture log;
    int depth = 0, maxDepth = 0;
    Engine::EventToken token = Engine::LogStream::MessageReceived.Add(
        [&](const std::string& text, const std::string&, LogType) {
            maxDepth = std::max(maxDepth, ++depth);
            if (text == "outer") Engine::Debug::Log("inner");
            --depth;
        });
    Engine::Debug::Log("outer");
    // The inner message was logged while "outer" was being delivered, so it is still pending; the
    // depth stays 1 because the handler is not entered again until the flush.
    EXPECT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(maxDepth, 1);
    Engine::LogStream::Flush();
    ASSERT_EQ(log.Messages.size(), 2u);
    EXPECT_EQ(log.Messages[1].Text, "inner");
    // The handler refers to locals of this test, so it has to go before they do.
    Engine::LogStream::MessageReceived.Remove(token);
}

TEST(Guard, CatchAndLogReportsAnyExceptionWithItsSite) {
    EngineTest::LogCapture log;
    EXPECT_TRUE(Engine::CatchAndLog("Quiet.Update", [] {}));
    EXPECT_FALSE(Engine::CatchAndLog("Hook.Awake", [] { throw std::out_of_range("index 3"); }));
    // An int carries no what() text, so the check below asks only for some non-empty message.
    EXPECT_FALSE(Engine::CatchAndLog("Hook.Start", [] { throw 7; }));
    ASSERT_EQ(log.Messages.size(), 2u);
    EXPECT_EQ(log.Messages[0].Type, LogType::Exception);
    EXPECT_EQ(log.Messages[0].Text, "std::out_of_range: index 3");
    EXPECT_EQ(log.Messages[0].StackTrace, "at Hook.Awake");
    EXPECT_EQ(log.Messages[1].Type, LogType::Exception);
    EXPECT_FALSE(log.Messages[1].Text.empty());
    EXPECT_EQ(log.Messages[1].StackTrace, "at Hook.Start");

    std::thread worker([] { Engine::CatchAndLog("Worker.Job", [] { throw std::runtime_error("off"); }); });
    worker.join();
    // The worker has finished, yet its message waits for the flush on this thread.
    EXPECT_EQ(log.Messages.size(), 2u);
    Engine::LogStream::Flush();
    ASSERT_EQ(log.Messages.size(), 3u);
    EXPECT_EQ(log.Messages[2].StackTrace, "at Worker.Job");
}

}  // namespace
