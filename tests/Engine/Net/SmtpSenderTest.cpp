/*
 * Checks SmtpSender from two sides: how a send ends against a scripted server that offers no
 * working TLS, and what ComposeMail writes for a given message. The asynchronous sends report
 * through the main-thread queue, so those tests pump it until the callback has run, while
 * SendBlocking returns its response directly. Feedback and Settings supply a valid message and
 * login, and a test spoils one thing at a time. The fixture's log capture lets the sending tests
 * also search the log for the login, the password and the server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Net/NetTestPump.h"
#include "Engine/Net/SmtpLoopbackServer.h"
#include "Engine/Net/SmtpSender.h"
#include "Engine/Platform/ScopedEnv.h"

namespace {

using Engine::SmtpResult;
using Engine::SmtpSender;
using TestSupport::SmtpLoopbackServer;

const std::string kUser = "feedback-login@example.test";
const std::string kPassword = "Zq81-mailbox-secret";

// A message that passes validation as it stands, so a refusal in a test comes from what that test
// changed.
Engine::MailMessage Feedback() {
    Engine::MailMessage m;
    m.From = {"feedback@example.test", "LogFeedback"};
    m.To = {{"feedback@example.test", "FeedbackReceiver"}};
    m.Subject = "Log";
    m.Body = "see the attachment";
    return m;
}

Engine::SmtpSettings Settings(std::string url) { return {std::move(url), kUser, kPassword}; }

class SmtpSenderTest : public ::testing::Test {
protected:
    // Nothing secret in any log line: not the password, the login or the server's address.
    void ExpectNoSecretsLogged(const std::string& server) {
        // Runs what is still queued for the main thread first, so that a line logged by a queued
        // callback is searched too.
        Engine::MainThread::Drain();
        for (const auto& m : Log.Messages) {
            for (const std::string& secret : {kPassword, kUser, server}) {
                EXPECT_EQ(m.Text.find(secret), std::string::npos) << m.Text;
                EXPECT_EQ(m.StackTrace.find(secret), std::string::npos) << m.StackTrace;
            }
        }
    }

    EngineTest::LogCapture Log;
};

// The login and the mail only ever travel inside TLS: a server that cannot give TLS learns
// neither. The send fails, on the worker, and reports on the frame loop.
TEST_F(SmtpSenderTest, RefusesToSendWithoutTls) {
    struct Case {
        const char* name;
        SmtpLoopbackServer::Mode mode;
        const char* scheme;
    };
    // The first three begin in plain text and fail at the STARTTLS step, each in another way. The
    // last starts with a TLS handshake at once and gets the server's plain greeting as the answer.
    const Case cases[] = {
        {"STARTTLS not offered", SmtpLoopbackServer::Mode::NoStartTls, "smtp"},
        {"STARTTLS refused", SmtpLoopbackServer::Mode::RefuseStartTls, "smtp"},
        {"no TLS after STARTTLS", SmtpLoopbackServer::Mode::BrokenTls, "smtp"},
        {"implicit TLS against plain text", SmtpLoopbackServer::Mode::NoStartTls, "smtps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so its connection count and its record of received bytes
        // start empty.
        SmtpLoopbackServer server(c.mode);
        std::optional<Engine::SmtpResponse> result;
        std::thread::id completedOn;
        auto op = SmtpSender::Send(Settings(server.Url(c.scheme)), Feedback(), [&](const Engine::SmtpResponse& r) {
            result = r;
            completedOn = std::this_thread::get_id();
        });
        // The optional stays empty until the callback has run. The assertion has to stop the test
        // on a timeout, because the lines below dereference it.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->Result, SmtpResult::TlsFailed) << Engine::ToString(result->Result) << ": " << result->Error;
        EXPECT_EQ(completedOn, Engine::MainThread::GetId());
        EXPECT_FALSE(op->IsBusy());
        // One connection means that the sender did not try again, for example without TLS, after
        // the failure.
        EXPECT_EQ(server.Connections(), 1);
        // This holds only what the client sent. The word AUTH in the server's own EHLO reply is
        // not part of it, so finding it here would mean that the client began to log in.
        const std::string received = server.Received();
        for (const char* never : {"AUTH", "MAIL FROM", "RCPT", "DATA"}) EXPECT_EQ(received.find(never), std::string::npos);
        EXPECT_EQ(received.find(kPassword), std::string::npos);
        // AUTH PLAIN sends a zero byte, the user, a zero byte and the password as one base64 text,
        // which the search for the bare password would miss. The leading zero is built with a
        // length because a "\0" literal would be read as an empty string.
        EXPECT_EQ(received.find(Engine::Base64Encode(std::string(1, '\0') + kUser + '\0' + kPassword)), std::string::npos);
        EXPECT_GE(Log.CountOf(Engine::LogType::Warning), 1u);
        ExpectNoSecretsLogged(std::to_string(server.Port()));
        // Without this the warning count of the next case would be met by the warning of this one.
        Log.Messages.clear();
    }
}

// Without a complete, well-formed configuration or a sound message nothing connects.
TEST_F(SmtpSenderTest, RefusesIncompleteSettingsAndBadMessagesBeforeConnecting) {
    // A listening server, so that a connection made in spite of bad input would succeed and be
    // counted.
    SmtpLoopbackServer server(SmtpLoopbackServer::Mode::NoStartTls);
    const std::string url = server.Url();
    const std::string port = std::to_string(server.Port());
    // Applies one change to a fresh Feedback message and returns it, so the cases do not influence
    // each other.
    auto withMessage = [](auto change) {
        Engine::MailMessage m = Feedback();
        change(m);
        return m;
    };
    struct Case {
        const char* name;
        Engine::SmtpSettings settings;
        Engine::MailMessage message;
        SmtpResult expected;
    };
    // Each row breaks one thing and names the result for it: missing settings, unusable settings,
    // a bad message or an unreadable attachment. The address with a line break matters because
    // SMTP commands end at CRLF: written out unchecked, it would close its own command and add a
    // second recipient.
    const std::vector<Case> cases = {
        {"no server", Settings(""), Feedback(), SmtpResult::NotConfigured},
        {"no login", {url, "", kPassword}, Feedback(), SmtpResult::NotConfigured},
        {"no password", {url, kUser, ""}, Feedback(), SmtpResult::NotConfigured},
        {"environment unset", Engine::SmtpSettings::FromEnvironment(), Feedback(), SmtpResult::NotConfigured},
        {"not a mail URL", Settings("https://127.0.0.1:" + port), Feedback(), SmtpResult::InvalidSettings},
        {"not a URL", Settings("mail server"), Feedback(), SmtpResult::InvalidSettings},
        {"credentials in the URL", Settings("smtp://x:" + kPassword + "@127.0.0.1:" + port), Feedback(),
         SmtpResult::InvalidSettings},
        {"no recipient", Settings(url), withMessage([](auto& m) { m.To.clear(); }), SmtpResult::InvalidMessage},
        {"command in an address", Settings(url),
         withMessage([](auto& m) { m.To[0].Address = "a@b.test>\r\nRCPT TO:<x@y.test"; }), SmtpResult::InvalidMessage},
        {"sender without domain", Settings(url), withMessage([](auto& m) { m.From.Address = "feedback"; }),
         SmtpResult::InvalidMessage},
        {"missing attachment", Settings(url),
         withMessage([](auto& m) { m.AttachmentPaths = {"/nonexistent/dir/log.txt"}; }), SmtpResult::AttachmentError},
    };
    ScopedEnv noUrl("FUSERELAY_SMTP_URL", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::SmtpResponse r = SmtpSender::SendBlocking(c.settings, c.message);
        EXPECT_EQ(r.Result, c.expected) << Engine::ToString(r.Result) << ": " << r.Error;
        // Each refusal must explain itself without quoting the password, even where the password
        // was part of the URL that is being refused.
        EXPECT_FALSE(r.Error.empty());
        EXPECT_EQ(r.Error.find(kPassword), std::string::npos);
    }
    EXPECT_EQ(server.Connections(), 0);
    ExpectNoSecretsLogged(port);

    ScopedEnv envUrl("FUSERELAY_SMTP_URL", "smtps://mail.example.test");
    ScopedEnv envUser("FUSERELAY_SMTP_USER", kUser.c_str());
    ScopedEnv envPassword("FUSERELAY_SMTP_PASSWORD", kPassword.c_str());
    const Engine::SmtpSettings fromEnv = Engine::SmtpSettings::FromEnvironment();
    EXPECT_EQ(fromEnv.Url, "smtps://mail.example.test");
    EXPECT_EQ(fromEnv.User, kUser);
    EXPECT_EQ(fromEnv.Password, kPassword);
}

TEST_F(SmtpSenderTest, CancelEndsASendToAServerThatNeverAnswers) {
    SmtpLoopbackServer server(SmtpLoopbackServer::Mode::Silent);
    int completions = 0;
    // Starts as Success so that the final check cannot pass unless the callback has set it.
    SmtpResult result = SmtpResult::Success;
    auto op = SmtpSender::Send(Settings(server.Url()), Feedback(), [&](const Engine::SmtpResponse& r) {
        ++completions;
        result = r.Result;
    });
    // Waits until the server has accepted, so the cancel meets an open session that is waiting for
    // a greeting and not a send that has yet to connect.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return server.Connections() == 1; }));
    EXPECT_TRUE(op->IsBusy());
    op->Cancel();
    // The server would hang up by itself after 30 seconds. The waits here add up to at most about
    // 15, so the end of the send has to come from the cancel.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return completions > 0; }, std::chrono::milliseconds(5000)));
    TestSupport::PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(result, SmtpResult::Cancelled);
}

// Collects six bits per character and writes a byte whenever eight are there. For "TWFu", T and W
// give 12 bits: the upper eight are 'M' and four stay for the next byte. Characters outside the
// alphabet, such as line breaks and the '=' padding, are skipped, so a wrapped payload can be
// passed in whole.
std::string Base64Decode(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const std::size_t v = alphabet.find(c);
        if (v == std::string::npos) continue;
        bits = (bits << 6) | static_cast<unsigned>(v);
        // count is the number of bits not yet written. It is lowered inside the shift, so the
        // shift leaves exactly those bits below the byte; older bits above it are masked off.
        if ((count += 6) >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xff);
    }
    return out;
}

// What goes on the wire: CRLF only, UTF-8 names and subject as encoded words, the body and the
// attachment in base64 parts that decode back to what was given.
TEST(SmtpMessage, ComposesAMultipartMailWithEncodedHeaders) {
    Engine::MailMessage m = Feedback();
    m.Subject = "Fehlerbericht \xC3\xBC\r\nBcc: x@y.test";  // a line break cannot start a header
    m.Body = "Zeile 1\nZeile 2 \xE2\x9C\x93";
    // The explicit length 8 keeps the zero byte, which would otherwise end the literal. The
    // content covers a zero, a byte above 127, a line break and a dot, and the 300 letters make
    // the base64 text over 400 characters long.
    const std::string attachment(std::string("bin\0\xff\r\n.", 8) + std::string(300, 'a'));
    // The date and the boundary are passed in, so the text is the same on every run and can be
    // searched for exact strings.
    const std::string mail = Engine::ComposeMail(m, {{"log_Temp.txt", attachment}}, "Mon, 01 Jan 2024 00:00:00 +0000",
                                                 "=_b");
    for (std::size_t i = mail.find('\n'); i != std::string::npos; i = mail.find('\n', i + 1))
        ASSERT_EQ(mail[i - 1], '\r') << "bare LF at " << i;
    EXPECT_NE(mail.find("From: =?UTF-8?B?" + Engine::Base64Encode("LogFeedback") + "?= <feedback@example.test>\r\n"),
              std::string::npos);
    EXPECT_NE(mail.find("To: =?UTF-8?B?" + Engine::Base64Encode("FeedbackReceiver") + "?= <feedback@example.test>\r\n"),
              std::string::npos);
    EXPECT_NE(mail.find("Subject: =?UTF-8?B?" + Engine::Base64Encode(m.Subject) + "?=\r\n"), std::string::npos);
    // The line break of the subject is inside the encoded word, so the text after it cannot become
    // a header line of its own.
    EXPECT_EQ(mail.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(mail.find("Content-Type: multipart/mixed; boundary=\"=_b\""), std::string::npos);

    // Split the body at the boundary: text part, attachment part, closing delimiter.
    std::vector<std::string> parts;
    // at stands on an opening delimiter, and the search for the next one starts 5 characters on,
    // past "--=_b" itself. If the next one is the closing "--=_b--", or there is none, the loop
    // ends after storing this part.
    for (std::size_t at = mail.find("--=_b\r\n"); at != std::string::npos;) {
        const std::size_t next = mail.find("--=_b", at + 5);
        parts.push_back(mail.substr(at, next - at));
        at = next == std::string::npos || mail.compare(next, 7, "--=_b--") == 0 ? std::string::npos : next;
    }
    ASSERT_EQ(parts.size(), 2u);
    // A part's own headers end at the first blank line; the 4 skips that CRLF pair, and what
    // follows is the base64 text.
    auto payload = [](const std::string& part) { return Base64Decode(part.substr(part.find("\r\n\r\n") + 4)); };
    EXPECT_NE(parts[0].find("charset=UTF-8"), std::string::npos);
    EXPECT_EQ(payload(parts[0]), m.Body);
    EXPECT_NE(parts[1].find("filename=\"=?UTF-8?B?" + Engine::Base64Encode("log_Temp.txt") + "?=\""), std::string::npos);
    EXPECT_EQ(payload(parts[1]), attachment);
    EXPECT_NE(mail.find("--=_b--\r\n"), std::string::npos);
}

}  // namespace
