#pragma once

#include <atomic>
#include <string>

#include "Engine/Net/SmtpMessage.h"
#include "Engine/Net/SmtpSender.h"

namespace Engine::CurlSmtpTransfer {

// Sends `mail` (the composed text of `message`) to the message's recipients as the settings say,
// on the calling thread; a set `cancel` ends it as Cancelled. The settings were checked
// (SmtpSender) and the library loaded (CurlLibrary::Get).
SmtpResponse Send(const SmtpSettings& settings, const MailMessage& message, const std::string& mail,
                  const std::atomic<bool>* cancel);

}  // namespace Engine::CurlSmtpTransfer
