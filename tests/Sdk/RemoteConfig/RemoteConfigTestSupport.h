#pragma once

// A fixture for tests of the remote configuration: a private data directory, no URL from the
// environment, and the log lines the code under test writes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Net/NetTestPump.h"
#include "Engine/Platform/Paths.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace RemoteConfigTest {

// A document whose default environment "production" holds the given members.
inline std::string Document(const std::string& production, const std::string& moreEnvironments = "") {
    return R"({"defaultEnvironment": "production", "environments": {"production": {)" + production + "}" +
           (moreEnvironments.empty() ? "" : ", " + moreEnvironments) + "}}";
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv(Sdk::RemoteConfigService::c_UrlVariable);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Directory = std::filesystem::temp_directory_path() /
                      (std::string("fuserelay-remote-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid()));
        std::filesystem::remove_all(m_Directory);
        Configure();
        m_LogToken = Engine::LogStream::MessageReceived.Add(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (message.find("Remote configuration") != std::string::npos) m_Log.push_back({type, message});
            });
    }

    void TearDown() override {
        Engine::LogStream::MessageReceived.Remove(m_LogToken);
        Engine::ResetProcessState();  // the cache writes into the directory are over before it goes
        std::filesystem::remove_all(m_Directory);
    }

    // What a new run looks like: every service as at the start, the data directory and its cache
    // kept.
    void ResetServices() {
        Engine::ResetProcessState();
        Configure();
    }

    // What each run of these tests starts with: the test's data directory and no remote URL.
    virtual void Configure() {
        Engine::LogStream::SetEchoToStderr(false);
        Engine::Paths::SetPersistentDataPath(m_Directory.string());
        Sdk::RemoteConfigService::SetUrl("");  // neither the assets' URL nor one left by a test
    }

    // Serves the route and points the service at it.
    void Serve(int status, std::string body) {
        m_Server.Serve("/config", {status, std::move(body)});
        Sdk::RemoteConfigService::SetUrl(m_Server.Url("/config"));
    }

    void WriteCache(const std::string& text) {
        std::filesystem::create_directories(m_Directory);
        std::ofstream(Sdk::RemoteConfigService::GetCacheFile(), std::ios::binary) << text;
    }

    // The cache is written on a worker: what has been written by now.
    std::string ReadCache() const {
        Engine::ThreadPool::WaitIdle();
        std::ifstream in(Sdk::RemoteConfigService::GetCacheFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int LogCount(Engine::LogType type) const {
        int n = 0;
        for (const auto& line : m_Log) n += line.Type == type ? 1 : 0;
        return n;
    }

    struct LogLine {
        Engine::LogType Type;
        std::string Message;
    };

    TestSupport::LoopbackHttpServer m_Server;
    std::filesystem::path m_Directory;
    std::vector<LogLine> m_Log;
    Engine::EventToken m_LogToken;
};

}  // namespace RemoteConfigTest
