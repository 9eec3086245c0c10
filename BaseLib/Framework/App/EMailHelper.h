#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vunel::BaseLib::Common {

enum class EMailAsyncState : std::int32_t { None = 0, Canceled = 1, Error = 2, Success = 3 };
using EMailSentAsynCallback = std::function<void(EMailAsyncState state)>;

// Where feedback mail goes. The program carries none of it: the values come from the running
// environment (or a caller's own settings) and the password is never logged or stored.
struct FeedbackMailSettings {
    std::string Mailbox;  // sender, recipient and login name
    std::string SmtpHost;
    int SmtpPort = 25;
    std::string Password;

    // FUSERELAY_FEEDBACK_MAILBOX, FUSERELAY_FEEDBACK_SMTP_HOST and FUSERELAY_FEEDBACK_PASSWORD
    // (all three set and non-empty), FUSERELAY_FEEDBACK_SMTP_PORT optional; otherwise nothing.
    static std::optional<FeedbackMailSettings> FromEnvironment();
};

struct MailAddress {
    std::string Address;
    std::string DisplayName;  // UTF-8
};

struct MailMessage {
    MailAddress From;
    MailAddress To;
    std::string Subject;  // UTF-8
    std::string Body;     // UTF-8
    std::string AttachmentPath;
};

struct MailSendResult {
    bool Cancelled = false;
    bool Failed = false;
};

// What carries a message to the SMTP server. An implementation must upgrade the connection to
// TLS and refuse to go on without it, check the server's certificate the normal way, log in
// with the settings' mailbox and password, and write the password nowhere (logs included).
class IMailTransport {
public:
    virtual ~IMailTransport() = default;
    // Returns at once; completed runs once, on the frame loop. May throw when it cannot start.
    virtual void SendAsync(const FeedbackMailSettings& settings, const MailMessage& message,
                           std::function<void(MailSendResult)> completed) = 0;
    // Blocks until the server took the message; throws on failure.
    virtual void Send(const FeedbackMailSettings& settings, const MailMessage& message) = 0;
};

// Mails a log file to the feedback mailbox (nothing in the game calls it). The file goes as an
// attachment, from a copy "<name>_Temp<ext>" in the temporary cache directory. The callback
// hears how the send ended: Success, Canceled, or Error, which includes every failure to start
// one (no settings configured, a transport that throws).
//
//   Common::EMailHelper mail([](Common::EMailAsyncState state) { ... });
//   mail.SentLogAnsy("Feedback", "Log attached", logPath);
class EMailHelper {
public:
    explicit EMailHelper(EMailSentAsynCallback callback);

    // Nothing (and no callback) unless subject, body and path are non-empty, the file exists and
    // its copy could be made; otherwise one callback when the send ends. Frame-loop thread.
    void SentLogAnsy(const std::string& subject, const std::string& body, const std::string& attachFullPath);

    // The transport the helper sends through; SmtpMailTransport unless replaced (nullptr goes
    // back to it).
    static void SetTransport(std::shared_ptr<IMailTransport> transport);
    // Settings to use instead of the environment's; nullopt goes back to the environment.
    static void SetSettings(std::optional<FeedbackMailSettings> settings);

    static constexpr const char* c_SenderName = "LogFeedback";
    static constexpr const char* c_ReceiverName = "FeedbackReceiver";

private:
    static std::optional<std::string> CreateTempFile(const std::string& fullPath);
    void SentEMailAsync(IMailTransport* client, const FeedbackMailSettings& settings, const MailMessage* message);
    static bool SentEMail(IMailTransport* client, const FeedbackMailSettings& settings, const MailMessage* message);
    static void Client_SendCompleted(const EMailSentAsynCallback& callback, const MailSendResult* result);

    EMailSentAsynCallback m_EMailSentAsynCallback;
};

}  // namespace Vunel::BaseLib::Common
