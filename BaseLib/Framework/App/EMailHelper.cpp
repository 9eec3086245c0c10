/*
 * Mails a log file as an attachment from the feedback mailbox to itself. SentLogAnsy checks its
 * input, copies the file into the temporary cache, fetches settings and transport, and passes the
 * message to SentEMailAsync. Outcomes then go through Client_SendCompleted, which turns them into
 * one state for the callback. Settings and transport are shared by all helpers under s_ConfigLock
 * and are copied out, so the lock is not held while sending.
 */
#include "BaseLib/Framework/App/EMailHelper.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "BaseLib/Framework/App/SmtpMailTransport.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/SafeFile.h"

namespace Vunel::BaseLib::Common {

namespace fs = std::filesystem;

namespace {

std::mutex s_ConfigLock;
std::shared_ptr<IMailTransport> s_Transport;
std::optional<FeedbackMailSettings> s_Settings;
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    std::lock_guard guard(s_ConfigLock);
    s_Transport.reset();
    s_Settings.reset();
}};

std::string Environment(const char* name) {
    // getenv returns null for an unset variable, which must not reach the string constructor;
    // unset and empty thus look the same to callers.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::optional<FeedbackMailSettings> CurrentSettings() {
    std::lock_guard guard(s_ConfigLock);
    // Explicit settings win as a whole and are not merged with the environment. The environment is
    // read anew at each call, so nothing from it is cached.
    return s_Settings ? s_Settings : FeedbackMailSettings::FromEnvironment();
}

std::shared_ptr<IMailTransport> CurrentTransport() {
    std::lock_guard guard(s_ConfigLock);
    // Created at first need, so passing null to SetTransport brings the default back at the next
    // send.
    if (!s_Transport) s_Transport = std::make_shared<SmtpMailTransport>();
    return s_Transport;
}

}  // namespace

std::optional<FeedbackMailSettings> FeedbackMailSettings::FromEnvironment() {
    FeedbackMailSettings settings;
    settings.Mailbox = Environment("FUSERELAY_FEEDBACK_MAILBOX");
    settings.SmtpHost = Environment("FUSERELAY_FEEDBACK_SMTP_HOST");
    settings.Password = Environment("FUSERELAY_FEEDBACK_PASSWORD");
    // These three have no usable default, so lacking one means no settings at all; the port alone
    // is optional.
    if (settings.Mailbox.empty() || settings.SmtpHost.empty() || settings.Password.empty()) return std::nullopt;
    const std::string port = Environment("FUSERELAY_FEEDBACK_SMTP_PORT");
    if (!port.empty()) {
        char* end = nullptr;
        const long value = std::strtol(port.c_str(), &end, 10);
        // The whole text must be a number within 1 to 65535: "465" passes, while "465x" stops at
        // the x and "70000" is too large. Text too long for a long is clamped by strtol and fails
        // the range test as well. A bad port voids the settings instead of falling back to the
        // default.
        if (*end != '\0' || value <= 0 || value > 65535) return std::nullopt;
        settings.SmtpPort = static_cast<int>(value);
    }
    return settings;
}

EMailHelper::EMailHelper(EMailSentAsynCallback callback) : m_EMailSentAsynCallback(std::move(callback)) {}

void EMailHelper::SetTransport(std::shared_ptr<IMailTransport> transport) {
    std::lock_guard guard(s_ConfigLock);
    s_Transport = std::move(transport);
}

void EMailHelper::SetSettings(std::optional<FeedbackMailSettings> settings) {
    std::lock_guard guard(s_ConfigLock);
    s_Settings = std::move(settings);
}

void EMailHelper::SentLogAnsy(const std::string& subject, const std::string& body, const std::string& attachFullPath) {
    // The checks up to the copy return without calling the callback, so a caller cannot count on
    // hearing back from every call.
    if (subject.empty() || body.empty() || attachFullPath.empty()) return;
    std::error_code ec;
    // The error_code overload reports a failed status query as false instead of throwing.
    if (!fs::is_regular_file(attachFullPath, ec)) return;
    const std::optional<std::string> copy = CreateTempFile(attachFullPath);
    if (!copy) return;

    // From here on every way out tells the caller: a send that cannot start is an Error.
    const std::optional<FeedbackMailSettings> settings = CurrentSettings();
    const std::shared_ptr<IMailTransport> transport = CurrentTransport();
    if (!settings || !transport) {
        // Not cancelled but failed, which Client_SendCompleted reports as Error.
        const MailSendResult failed{false, true};
        Client_SendCompleted(m_EMailSentAsynCallback, &failed);
        return;
    }
    MailMessage message;
    message.From = {settings->Mailbox, c_SenderName};
    message.To = {settings->Mailbox, c_ReceiverName};
    message.Subject = subject;
    message.Body = body;
    message.AttachmentPath = *copy;
    SentEMailAsync(transport.get(), *settings, &message);
}

std::optional<std::string> EMailHelper::CreateTempFile(const std::string& fullPath) {
    const fs::path source(fullPath);
    const std::string cache = Engine::Paths::GetTemporaryCachePath();
    if (cache.empty()) return std::nullopt;
    const fs::path directory(cache);
    // "/logs/game.log" becomes "game_Temp.log" in the cache directory, so sending the same name
    // again reuses that file.
    const fs::path copy = directory / (source.stem().string() + "_Temp" + source.extension().string());
    std::error_code ec;
    fs::create_directories(directory, ec);
    // The copy replaces whatever is at its name and is never written through a link there.
    const Engine::SafeFile::ReadResult read = Engine::SafeFile::ReadRegular(source.string(), std::size_t{16} << 20);
    // The read is capped at 16 << 20 = 16,777,216 bytes. Any status but Read yields no copy, and
    // the send does not start.
    if (read.Status != Engine::SafeFile::ReadStatus::Read) return std::nullopt;
    // Replace returns an error text, so empty means success.
    if (!Engine::SafeFile::Replace(copy.string(), read.Bytes).empty()) return std::nullopt;
    return copy.string();
}

void EMailHelper::SentEMailAsync(IMailTransport* client, const FeedbackMailSettings& settings,
                                 const MailMessage* message) {
    if (!client || !message) return;
    // The completion holds its own copy of the callback: the helper may be gone by then.
    EMailSentAsynCallback callback = m_EMailSentAsynCallback;
    // An exception while starting the send is reported through the callback as Error and does not
    // reach the caller.
    try {
        client->SendAsync(settings, *message,
                          [callback](MailSendResult result) { Client_SendCompleted(callback, &result); });
    } catch (...) {
        const MailSendResult failed{false, true};
        Client_SendCompleted(callback, &failed);
    }
}

// Reports through its return value alone and leaves the callback uncalled.
bool EMailHelper::SentEMail(IMailTransport* client, const FeedbackMailSettings& settings, const MailMessage* message) {
    if (!client || !message) return false;
    try {
        client->Send(settings, *message);
        return true;
    } catch (...) {
        return false;
    }
}

void EMailHelper::Client_SendCompleted(const EMailSentAsynCallback& callback, const MailSendResult* result) {
    if (!result) return;
    // Cancelled is tested first, so a result with both flags set counts as Canceled.
    const EMailAsyncState state = result->Cancelled ? EMailAsyncState::Canceled
                                  : !result->Failed ? EMailAsyncState::Success
                                                    : EMailAsyncState::Error;
    // Calling an empty std::function would throw, so a helper without a callback simply stays
    // silent.
    if (callback) callback(state);
}

}  // namespace Vunel::BaseLib::Common
