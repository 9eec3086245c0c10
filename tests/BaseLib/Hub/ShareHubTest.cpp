#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/Hub/DummyClient.h"
#include "BaseLib/Hub/LogoManager.h"
#include "BaseLib/Hub/TencentResultParse.h"
#include "BaseLib/Hub/VunelTencentEventExecutor.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/Resources.h"
#include "Sdk/Share/NativeMessages.h"

namespace {

using namespace Vunel::BaseLib::Hub;

TEST(TencentResultParse, TakesExactValueNamesOnly) {
    // The match is exact: a different case, a trailing space, a number as text, an empty string
    // and no string at all give None, the same result as the text "None".
    const std::pair<std::optional<std::string_view>, TencentResult> cases[] = {
        {"WeChatShareSuccess", TencentResult::WeChatShareSuccess},
        {"WeChatShareFailed", TencentResult::WeChatShareFailed},
        {"WeChatShareUserCancel", TencentResult::WeChatShareUserCancel},
        {"None", TencentResult::None},
        {"wechatsharesuccess", TencentResult::None},
        {"WeChatShareSuccess ", TencentResult::None},
        {"1", TencentResult::None},
        {"", TencentResult::None},
        {std::nullopt, TencentResult::None},
    };
    // A missing value has no text to print, so a failure on that case is labelled "(none)".
    for (const auto& [text, result] : cases) EXPECT_EQ(TencentResultParse::FromString(text), result) << text.value_or("(none)");
}

// Writes both kinds of callback into one list as text, so a single comparison checks the calls,
// their number and their order.
struct Listener {
    std::vector<std::string> Calls;
    void OnInit() { Calls.push_back("init"); }
    void OnResult(TencentResult result) { Calls.push_back("result " + std::to_string(static_cast<int>(result))); }
};

class TencentEvents : public ::testing::Test {
protected:
    // Drains the main thread after sending, so that a message queued for it has been handled
    // before the test looks at the listener.
    static void Native(const std::string& method, const std::string& argument) {
        Sdk::NativeMessages::Send(VunelTencentEventExecutor::c_ExecutorObjectName, method, argument);
        Engine::MainThread::Drain();
    }

    EngineTest::LogCapture m_Log;
    Listener m_Listener;
};

TEST_F(TencentEvents, NativeMessagesByMethodNameReachListenersRegisteredAfterInitialize) {
    VunelTencentEventExecutor::RegisterWeCharListener(&m_Listener, &Listener::OnInit);  // no receiver yet: dropped
    VunelTencentEventExecutor::Initialize();
    // A second Initialize must leave one host object with one executor on it; two executors would
    // show up in the component count below.
    VunelTencentEventExecutor::Initialize();
    Engine::GameObject* host = Engine::GameObject::Find(VunelTencentEventExecutor::c_ExecutorObjectName);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsDontDestroyOnLoad());
    EXPECT_EQ(host->GetComponents<VunelTencentEventExecutor>().size(), 1u);

    Native("WeChatInitCompletedHandler", "WeChatInitComplete");
    // An empty list here shows that the registration made before Initialize was dropped, not kept
    // for later.
    EXPECT_TRUE(m_Listener.Calls.empty());

    VunelTencentEventExecutor::RegisterWeCharListener(&m_Listener, &Listener::OnInit);
    // The same receiver and method are registered twice, yet the expected list holds "init" once,
    // so a duplicate registration adds no second call.
    VunelTencentEventExecutor::RegisterWeCharListener(&m_Listener, &Listener::OnInit);
    VunelTencentEventExecutor::RegisterWeCharListener(&m_Listener, &Listener::OnResult);
    const std::pair<const char*, const char*> messages[] = {
        {"WeChatInitCompletedHandler", "WeChatInitComplete"},
        {"WeChatInitCompletedHandler", "WeChatInitComplete "},
        {"WeChatInitCompletedHandler", ""},
        {"WeChatCompletedHandler", "WeChatShareUserCancel"},
        {"WeChatCompletedHandler", "wechatsharesuccess"},
        {"WeChatCompletedHandler", ""},
    };
    for (const auto& [method, argument] : messages) Native(method, argument);
    // Six messages make three calls. The init handler answers to the exact text and ignores the
    // one with a trailing space and the empty one. The result handler ignores empty text but
    // passes on unknown text as None: the cancel message gives "result 3" and the lower-case one
    // gives "result 0".
    EXPECT_EQ(m_Listener.Calls, (std::vector<std::string>{"init", "result 3", "result 0"}));

    // Counted here so that warnings from the earlier messages don't matter; the unknown method and
    // the unknown object together must add two.
    const std::size_t warnings = m_Log.CountOf(Engine::LogType::Warning);
    Native("NoSuchHandler", "WeChatInitComplete");
    EXPECT_FALSE(Sdk::NativeMessages::Deliver("NoSuchObject", "WeChatInitCompletedHandler", "WeChatInitComplete"));
    EXPECT_EQ(m_Log.CountOf(Engine::LogType::Warning), warnings + 2);
    EXPECT_EQ(m_Listener.Calls.size(), 3u);
}

TEST_F(TencentEvents, DummyClientLogsEachOperationAndIsAlwaysUsable) {
    DummyClient client;
    ShareInfo info(SocialPlatform::WeChat, ShareMode::Timeine, ShareType::URL, nullptr);
    info.SetURL("https://example.com/game");
    client.Initialize();
    client.SendToChat(&info);
    client.ShareOnMoments(&info);
    EXPECT_TRUE(client.GetCanUse());
    // Log lines have to be flushed before Messages is read, or some could still be on their way.
    Engine::LogStream::Flush();
    std::vector<std::string> lines;
    for (const auto& message : m_Log.Messages)
        if (message.Type == Engine::LogType::Log) lines.push_back(message.Text);
    // The first line comes from constructing the client, before any operation is called on it.
    EXPECT_EQ(lines, (std::vector<std::string>{"Dummy DummyClient", "Dummy Initialize", "Dummy SendToChat",
                                               "Dummy ShareOnMoments"}));
}

// Awaits one logo after another, so the order in the list is fixed. The list is passed by pointer
// and written after each suspension, so it must outlive the routine.
Engine::Task<void> LoadLogos(std::vector<std::shared_ptr<Engine::Sprite>>* logos) {
    logos->push_back(co_await LogoManager::GetLogo_WeChat());
    logos->push_back(co_await LogoManager::GetLogo_WeChatMoments());
    logos->push_back(co_await LogoManager::GetLogo_Facebook());
}

std::vector<std::shared_ptr<Engine::Sprite>> RunLoadLogos() {
    std::vector<std::shared_ptr<Engine::Sprite>> logos;
    Engine::Routine routine = Engine::Tasks::Run(LoadLogos(&logos));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loads need the main thread to go on, so this loop drains it until the routine ends. The
    // deadline stops the loop after ten seconds if a load hangs, and the list is then too short
    // for the size checks.
    while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        Engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Engine::ThreadPool::WaitIdle();
    return logos;
}

TEST_F(TencentEvents, ShareLogosLoadFromTheAssetsAndAMissingOneIsNull) {
    const auto logos = RunLoadLogos();
    ASSERT_EQ(logos.size(), 3u);
    for (const auto& logo : logos) {
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->GetRect().width, 128.0f);
    }

    // The process id in the name keeps test programs running at the same time out of one another's
    // folder.
    const auto empty = std::filesystem::temp_directory_path() / ("fuserelay-nologos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Without clearing the cache, the sprites loaded above could be served from memory and the
    // empty root would not be tested.
    Engine::Resources::ClearCache();
    Engine::Resources::SetRoot(empty);
    const auto missing = RunLoadLogos();
    std::filesystem::remove_all(empty);
    // A missing logo is still pushed, as a null pointer, so the list keeps its three entries.
    ASSERT_EQ(missing.size(), 3u);
    for (const auto& logo : missing) EXPECT_FALSE(logo);
}

}  // namespace
