/*
 * Checks how EMailHelper mails a copy of a log file and reports the outcome to its callback. The
 * fixture writes a small log into its own temporary directory, installs a fake transport and fixed
 * settings, and collects both the reported states and the engine's log output. The fake completes
 * inside SendAsync, so results can be checked as soon as SentLogAnsy returns. Transport and
 * settings are static on EMailHelper, so they are shared by its instances and set again before
 * each fixture test. The last test covers reading the settings from environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/EMailHelper.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"

namespace {

using namespace Vunel::BaseLib::Common;
namespace fs = std::filesystem;

// Stands in for a mail server: result and throws are set by the test beforehand, and sent records
// what was handed over.
struct FakeTransport : IMailTransport {
    struct Sent {
        FeedbackMailSettings settings;
        MailMessage message;
    };
    std::vector<Sent> sent;
    MailSendResult result;
    bool throws = false;

    void SendAsync(const FeedbackMailSettings& settings, const MailMessage& message,
                   std::function<void(MailSendResult)> completed) override {
        // Throws before recording, so a transport that cannot start leaves sent empty and does not
        // invoke completed.
        if (throws) throw std::runtime_error("connection refused");
        sent.push_back({settings, message});
        completed(result);
    }
    void Send(const FeedbackMailSettings&, const MailMessage&) override {}
};

class EMailHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = fs::temp_directory_path() / ("mail-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory of the same name may be left from an earlier run, since the name is built
        // from the seed and the test name alone.
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // Placing the cache under the test directory means the copied log is removed together with
        // it in TearDown.
        Engine::Paths::SetTemporaryCachePath((m_Root / "cache").string());
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before a test reads the file.
        std::ofstream(m_Root / "error.log") << "log lines";
        m_Transport = std::make_shared<FakeTransport>();
        EMailHelper::SetTransport(m_Transport);
        EMailHelper::SetSettings(FeedbackMailSettings{"feedback@example.org", "smtp.example.org", 25, "s3cret-pass"});
        m_LogToken = Engine::LogStream::MessageReceived.Add(
            [this](const std::string& message, const std::string& stack, Engine::LogType) { m_Logged += message + stack; });
    }
    void TearDown() override {
        // The handler captures this, so it has to be removed while the fixture still exists.
        Engine::LogStream::MessageReceived.Remove(m_LogToken);
        Engine::ResetProcessState();  // sends in flight end before the directory goes
        fs::remove_all(m_Root);
    }
    std::string LogFile() const { return (m_Root / "error.log").string(); }

    fs::path m_Root;
    std::shared_ptr<FakeTransport> m_Transport;
    std::vector<EMailAsyncState> m_States;
    std::string m_Logged;
    Engine::EventToken m_LogToken;
    // Constructed before SetUp installs the fake, so the sends in these tests depend on the
    // transport being looked up after construction. Being declared after m_States, it is also
    // destroyed before the list its callback writes to.
    EMailHelper m_Mail{[this](EMailAsyncState state) { m_States.push_back(state); }};
};

TEST_F(EMailHelperTest, SendsACopyOfTheLogFromAndToTheConfiguredMailbox) {
    m_Mail.SentLogAnsy("Feedback", "Log attached", LogFile());

    ASSERT_EQ(m_Transport->sent.size(), 1u);
    const FakeTransport::Sent& sent = m_Transport->sent[0];
    EXPECT_EQ(sent.settings.SmtpHost, "smtp.example.org");
    EXPECT_EQ(sent.settings.SmtpPort, 25);
    EXPECT_EQ(sent.settings.Password, "s3cret-pass");
    EXPECT_EQ(sent.message.From.Address, "feedback@example.org");
    EXPECT_EQ(sent.message.From.DisplayName, "LogFeedback");
    EXPECT_EQ(sent.message.To.Address, "feedback@example.org");
    EXPECT_EQ(sent.message.To.DisplayName, "FeedbackReceiver");
    EXPECT_EQ(sent.message.Subject, "Feedback");
    EXPECT_EQ(sent.message.Body, "Log attached");
    // The attachment is a copy, not the original: error.log becomes error_Temp.log in the
    // temporary cache directory.
    EXPECT_EQ(fs::path(sent.message.AttachmentPath), m_Root / "cache" / "error_Temp.log");
    // The copy is still there after the send has completed.
    EXPECT_TRUE(fs::exists(sent.message.AttachmentPath));
    EXPECT_EQ(m_States, std::vector<EMailAsyncState>{EMailAsyncState::Success});
}

TEST_F(EMailHelperTest, EveryEndOfASendReachesTheCallback) {
    struct Case { const char* what; MailSendResult result; bool throws; bool configured; EMailAsyncState state; };
    // The second row sets both result flags and expects Canceled, so the first flag outranks the
    // second. The unconfigured row has to stay last, because the loop clears the shared settings
    // and does not restore them.
    const Case cases[] = {
        {"delivered", {false, false}, false, true, EMailAsyncState::Success},
        {"cancelled", {true, true}, false, true, EMailAsyncState::Canceled},
        {"server error", {false, true}, false, true, EMailAsyncState::Error},
        {"transport cannot start", {}, true, true, EMailAsyncState::Error},
        {"no mailbox configured", {}, false, false, EMailAsyncState::Error},
    };
    ::unsetenv("FUSERELAY_FEEDBACK_PASSWORD");
    for (const Case& c : cases) {
        m_States.clear();
        m_Transport->sent.clear();
        m_Transport->result = c.result;
        m_Transport->throws = c.throws;
        if (!c.configured) EMailHelper::SetSettings(std::nullopt);  // and the environment has none
        m_Mail.SentLogAnsy("Feedback", "Log attached", LogFile());
        EXPECT_EQ(m_States, std::vector<EMailAsyncState>{c.state}) << c.what;
        // A delivered, cancelled or failed send was handed to the transport once; a throwing
        // transport or missing settings leaves nothing recorded.
        EXPECT_EQ(m_Transport->sent.size(), c.configured && !c.throws ? 1u : 0u) << c.what;
    }
    // m_Logged is not cleared between the cases, so this one check covers the log output of the
    // whole loop, including the failures.
    EXPECT_EQ(m_Logged.find("s3cret-pass"), std::string::npos);
}

// These calls are dropped silently: the callback is not told either, unlike a missing mailbox,
// which reports Error.
TEST_F(EMailHelperTest, NothingHappensWithoutSubjectBodyOrAnExistingFile) {
    m_Mail.SentLogAnsy("", "body", LogFile());
    m_Mail.SentLogAnsy("subject", "", LogFile());
    m_Mail.SentLogAnsy("subject", "body", "");
    m_Mail.SentLogAnsy("subject", "body", (m_Root / "missing.log").string());
    EXPECT_TRUE(m_Transport->sent.empty());
    EXPECT_TRUE(m_States.empty());
}

TEST_F(EMailHelperTest, TheSmtpTransportRefusesAHostSettingThatIsNotAHostName) {
    EMailHelper::SetTransport(nullptr);  // the engine's SMTP sender
    // A slash and an @ cannot occur in a host name. The refusal must be reported before
    // SentLogAnsy returns, as the state is checked without waiting.
    EMailHelper::SetSettings(FeedbackMailSettings{"feedback@example.org", "relay.example.org/@evil", 25, "pw"});
    m_Mail.SentLogAnsy("Feedback", "Log attached", LogFile());
    EXPECT_EQ(m_States, std::vector<EMailAsyncState>{EMailAsyncState::Error});
}

TEST(FeedbackMailSettings, ComeFromTheEnvironmentOnlyWhenComplete) {
    ::setenv("FUSERELAY_FEEDBACK_MAILBOX", "box@example.org", 1);
    ::setenv("FUSERELAY_FEEDBACK_SMTP_HOST", "smtp.example.org", 1);
    ::unsetenv("FUSERELAY_FEEDBACK_PASSWORD");
    // Mailbox and host are set, but a missing password alone is enough to yield no settings.
    EXPECT_FALSE(FeedbackMailSettings::FromEnvironment());
    ::setenv("FUSERELAY_FEEDBACK_PASSWORD", "pw", 1);
    ::setenv("FUSERELAY_FEEDBACK_SMTP_PORT", "587", 1);
    const auto settings = FeedbackMailSettings::FromEnvironment();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->SmtpPort, 587);
    EXPECT_EQ(settings->Password, "pw");
    ::setenv("FUSERELAY_FEEDBACK_SMTP_PORT", "25x", 1);
    // The port must be a number in full: "25x" is not read as 25, and the bad value rejects the
    // settings as a whole.
    EXPECT_FALSE(FeedbackMailSettings::FromEnvironment());
    // Environment variables belong to the process, so leftovers could configure a mailbox for
    // tests that expect none.
    for (const char* name : {"FUSERELAY_FEEDBACK_MAILBOX", "FUSERELAY_FEEDBACK_SMTP_HOST", "FUSERELAY_FEEDBACK_PASSWORD",
                             "FUSERELAY_FEEDBACK_SMTP_PORT"})
        ::unsetenv(name);
}

}  // namespace
