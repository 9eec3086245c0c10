#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Net/SmtpMessage.h"

namespace Engine {

// Where and as whom mail is sent. Never built into the program: filled from settings or from
// the environment at run time. None of the three is ever written to the log or to an error
// text. The URL is smtps://host[:port] (TLS from the start) or smtp://host[:port] (STARTTLS,
// required: a server that does not offer it gets nothing, not even the login).
struct SmtpSettings {
    std::string Url;
    std::string User;
    std::string Password;
    std::chrono::milliseconds ConnectTimeout{15000};
    std::chrono::milliseconds Timeout{60000};  // the whole send

    // The product's SMTP_URL, SMTP_USER and SMTP_PASSWORD settings (AppInfo::GetEnvironment);
    // empty when unset.
    static SmtpSettings FromEnvironment();
};

enum class SmtpResult {
    Success,
    Cancelled,
    NotConfigured,    // URL, login or password missing
    InvalidSettings,  // not an smtp/smtps URL, or a URL carrying credentials
    InvalidMessage,   // a bad address, or no recipient
    AttachmentError,  // an attachment could not be read
    TlsFailed,        // the server offers no TLS, or the TLS handshake or certificate check failed
    LoginDenied,
    Timeout,
    NetworkError,     // connect, transfer or a refusal by the server
};

const char* ToString(SmtpResult result);

struct SmtpResponse {
    SmtpResult Result = SmtpResult::NetworkError;
    std::string Error;     // a readable reason for failures, free of server, login and password
    long ServerCode = 0;   // the server's last reply code, 0 when none
};

using SmtpCompletedHandler = std::function<void(const SmtpResponse&)>;

// One send in flight; belongs to the frame loop.
class SmtpOperation {
public:
    // Busy from Send until the completion handler has run.
    bool IsBusy() const;
    // A Cancel before the completion handler runs always yields one Cancelled completion.
    void Cancel();

    struct State;
    explicit SmtpOperation(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> m_State;
};

// Sends mail with libcurl over TLS only. Failures are reported (and logged as a warning) with
// a reason that names neither the server nor the credentials.
class SmtpSender {
public:
    // Sends on a thread of its own; `completed` runs once, on the frame loop. A send still
    // running when the process exits is cancelled.
    static std::shared_ptr<SmtpOperation> Send(SmtpSettings settings, MailMessage message,
                                               SmtpCompletedHandler completed);
    // Sends on the calling thread and returns when done.
    static SmtpResponse SendBlocking(const SmtpSettings& settings, const MailMessage& message);
};

}  // namespace Engine
