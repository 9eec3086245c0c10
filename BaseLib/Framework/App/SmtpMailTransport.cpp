/*
 * Sends a feedback mail by translating the settings and the message into the engine's SMTP types
 * and handing both to the engine's sender. The asynchronous and the blocking path share the two
 * conversions and differ in how they report: one through a callback, the other by throwing.
 * Settings are checked during conversion, so a bad host or port throws std::invalid_argument to
 * the caller of either path before the sender is reached, and the callback is not called.
 */
#include "BaseLib/Framework/App/SmtpMailTransport.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Engine/Net/SmtpSender.h"

namespace Vunel::BaseLib::Common {

namespace {

// A host name only: anything else would let the setting change the URL's meaning.
bool IsHostName(const std::string& host) {
    // Taking unsigned char matters: std::isalnum is undefined for negative values, which a plain
    // char can hold. A host such as "mail:25" or "user@mail" fails on ':' or '@'.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-';
    });
}

Engine::SmtpSettings ToSmtp(const FeedbackMailSettings& settings) {
    if (!IsHostName(settings.SmtpHost) || settings.SmtpPort <= 0 || settings.SmtpPort > 65535)
        throw std::invalid_argument("feedback mail: the SMTP host setting is not a host name and port");
    Engine::SmtpSettings smtp;
    smtp.Url = "smtp://" + settings.SmtpHost + ":" + std::to_string(settings.SmtpPort);
    smtp.User = settings.Mailbox;
    smtp.Password = settings.Password;
    return smtp;
}

Engine::MailMessage ToEngine(const MailMessage& message) {
    Engine::MailMessage mail;
    mail.From = {message.From.Address, message.From.DisplayName};
    mail.To = {{message.To.Address, message.To.DisplayName}};
    mail.Subject = message.Subject;
    mail.Body = message.Body;
    mail.AttachmentPaths = {message.AttachmentPath};
    return mail;
}

}  // namespace

void SmtpMailTransport::SendAsync(const FeedbackMailSettings& settings, const MailMessage& message,
                                  std::function<void(MailSendResult)> completed) {
    Engine::SmtpSender::Send(ToSmtp(settings), ToEngine(message),
                             [completed = std::move(completed)](const Engine::SmtpResponse& response) {
                                 MailSendResult result;
                                 // A cancelled send sets both flags, since Failed covers every
                                 // result but Success. Test Cancelled first to tell the two apart.
                                 result.Cancelled = response.Result == Engine::SmtpResult::Cancelled;
                                 result.Failed = response.Result != Engine::SmtpResult::Success;
                                 if (completed) completed(result);
                             });
}

void SmtpMailTransport::Send(const FeedbackMailSettings& settings, const MailMessage& message) {
    const Engine::SmtpResponse response = Engine::SmtpSender::SendBlocking(ToSmtp(settings), ToEngine(message));
    if (response.Result != Engine::SmtpResult::Success) throw std::runtime_error(response.Error);
}

}  // namespace Vunel::BaseLib::Common
