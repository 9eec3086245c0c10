#pragma once

#include "BaseLib/Framework/App/EMailHelper.h"

namespace Vunel::BaseLib::Common {

// The feedback mail's transport over the engine's SMTP sender: STARTTLS on the settings' port
// (required; a server without it gets neither the login nor the mail), the mailbox as login.
// EMailHelper uses it unless another transport is set.
class SmtpMailTransport final : public IMailTransport {
public:
    void SendAsync(const FeedbackMailSettings& settings, const MailMessage& message,
                   std::function<void(MailSendResult)> completed) override;
    // Throws std::runtime_error with the sender's reason (which names no server or credential).
    void Send(const FeedbackMailSettings& settings, const MailMessage& message) override;
};

}  // namespace Vunel::BaseLib::Common
