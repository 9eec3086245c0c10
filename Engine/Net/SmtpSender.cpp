/*
 * Sends mail over SMTP, either on the caller's thread or on a thread started for that one send.
 * Both ways run SendChecked, which checks settings and message, reads the attachments, composes
 * the mail and transfers it, skipping the remaining steps after a failure. For an asynchronous
 * send, a State shared by the operation, the job and SendThreads carries the cancel flag. The
 * outcome is posted to the frame loop, which clears Busy and calls the handler.
 */
#include "Engine/Net/SmtpSender.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Net/Backends/CurlLibrary.h"
#include "Engine/Net/Backends/CurlSmtpTransfer.h"
#include "Engine/Net/Backends/CurlUrl.h"
#include "Engine/Platform/AppInfo.h"

namespace Engine {

struct SmtpOperation::State {
    SmtpCompletedHandler Completed;
    // Raised by Cancel or CancelAll while the transfer on the send's thread holds a pointer to it,
    // hence atomic.
    std::atomic<bool> CancelRequested{false};
    bool Busy = true;  // frame loop only
};

namespace {

SmtpResponse Failure(SmtpResult result, std::string error, long serverCode = 0) {
    return {result, std::move(error), serverCode};
}

// The URL's form only. Its text never goes into an error: it names the server.
SmtpResponse CheckSettings(const SmtpSettings& settings) {
    // Tested first, so absent settings are reported as NotConfigured whether or not libcurl can be
    // loaded.
    if (settings.Url.empty() || settings.User.empty() || settings.Password.empty())
        return Failure(SmtpResult::NotConfigured, "the mail server, login or password is not configured");
    std::string unavailable;
    if (!CurlLibrary::Get(&unavailable)) return Failure(SmtpResult::NetworkError, unavailable);
    const std::optional<CurlUrl::Parts> url = CurlUrl::Parse(settings.Url);
    if (!url) return Failure(SmtpResult::InvalidSettings, "the mail server setting is not a valid URL");
    if (url->Scheme != "smtp" && url->Scheme != "smtps")
        return Failure(SmtpResult::InvalidSettings, "the mail server URL must be smtp:// or smtps://");
    if (url->HasCredentials)
        return Failure(SmtpResult::InvalidSettings,
                       "the mail server URL carries credentials; they belong in the login settings");
    return {SmtpResult::Success, {}, 0};
}

SmtpResponse CheckMessage(const MailMessage& message) {
    // Addresses are written into the mail headers unencoded, so a bad one has to be stopped before
    // ComposeMail.
    if (!IsValidMailAddress(message.From.Address)) return Failure(SmtpResult::InvalidMessage, "invalid sender address");
    if (message.To.empty()) return Failure(SmtpResult::InvalidMessage, "no recipient");
    for (const MailAddress& to : message.To)
        if (!IsValidMailAddress(to.Address)) return Failure(SmtpResult::InvalidMessage, "invalid recipient address");
    return {SmtpResult::Success, {}, 0};
}

// Reads each file whole into memory, in the order listed. On failure `out` may already hold
// earlier files, and `failed` gets only the file name, without its directory.
bool ReadAttachments(const MailMessage& message, std::vector<MailAttachment>& out, std::string& failed) {
    for (const std::string& path : message.AttachmentPaths) {
        const std::string name = std::filesystem::path(path).filename().string();
        std::ifstream in(path, std::ios::binary);
        std::string bytes;
        if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            failed = name;
            return false;
        }
        out.push_back({name, std::move(bytes)});
    }
    return true;
}

// RFC 5322 date in UTC, built by hand so the locale cannot change it.
std::string MailDate() {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's own struct. Plain gmtime uses a shared one, which sends on
    // several threads could overwrite for each other.
    gmtime_r(&now, &utc);
    char text[64];
    // tm_wday and tm_mon count from 0 and so index the tables directly, while tm_year counts from
    // 1900. Time 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// "=_" never occurs in base64, so the boundary cannot appear inside a part.
std::string NewBoundary() {
    std::random_device entropy;
    char text[40];
    // Twelve fixed characters and two numbers of eight hex digits make 28, which fits the buffer
    // with its terminator.
    std::snprintf(text, sizeof text, "=_fuserelay_%08x%08x", entropy(), entropy());
    return text;
}

// Each step runs only while the response is still Success, so the first failure is the one
// returned. `cancel` is null for a blocking send.
SmtpResponse SendChecked(const SmtpSettings& settings, const MailMessage& message, const std::atomic<bool>* cancel) {
    SmtpResponse response = CheckSettings(settings);
    if (response.Result == SmtpResult::Success) response = CheckMessage(message);
    std::vector<MailAttachment> attachments;
    std::string failed;
    // All files are read before the transfer starts, so an unreadable one means nothing is sent.
    if (response.Result == SmtpResult::Success && !ReadAttachments(message, attachments, failed))
        response = Failure(SmtpResult::AttachmentError, "cannot read the attachment " + failed);
    if (response.Result == SmtpResult::Success)
        response = CurlSmtpTransfer::Send(settings, message,
                                          ComposeMail(message, attachments, MailDate(), NewBoundary()), cancel);
    // A cancelled send is the caller's own choice and is not logged as a failure.
    if (response.Result != SmtpResult::Success && response.Result != SmtpResult::Cancelled)
        Debug::LogWarning(std::string("SMTP: mail not sent (") + ToString(response.Result) + "): " + response.Error);
    return response;
}

// Each asynchronous send runs on a thread of its own that ends with it, not on the pool: TLS
// keeps per-thread state that is released only when its thread ends, and pool threads live on
// until exit. Sends still running at exit are cancelled and joined.
class SendThreads {
public:
    // Destroying a std::thread that is still joinable ends the process, so all are joined before
    // the members go.
    ~SendThreads() { CancelAll(); }

    void CancelAll() {
        std::lock_guard lock(m_Mutex);
        // Every flag is raised before the first join, so the sends wind down side by side instead
        // of one after another. The lock is held during the joins: a job that called Start or
        // CancelAll would deadlock.
        for (Running& r : m_Running) r.State->CancelRequested = true;
        for (Running& r : m_Running) r.Thread.join();
        m_Running.clear();
    }

    void Start(std::shared_ptr<SmtpOperation::State> state, std::function<void()> job) {
        std::lock_guard lock(m_Mutex);
        // Finished threads are collected here, at the next Start, so an ended one stays in the
        // list until then. Done is set as the thread's last step, which keeps this join short.
        std::erase_if(m_Running, [](Running& r) {
            if (!*r.Done) return false;
            r.Thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The job and the thread share ownership of the flag, because the Running entry moves when
        // the vector grows.
        std::thread thread([job = std::move(job), done] {
            job();
            *done = true;
        });
        // Added under the same lock, so CancelAll cannot run between the thread's start and its
        // entry in the list.
        m_Running.push_back({std::move(state), std::move(done), std::move(thread)});
    }

private:
    struct Running {
        std::shared_ptr<SmtpOperation::State> State;
        // Separate from the state's Busy, which the frame loop clears: this one says that the job
        // has returned and the thread can be joined.
        std::shared_ptr<std::atomic<bool>> Done;
        std::thread Thread;
    };
    std::mutex m_Mutex;
    std::vector<Running> m_Running;
};

SendThreads& Threads() {
    static SendThreads threads;
    return threads;
}
// Sends still running are cancelled and joined, as at exit.
const StateReset c_Reset{ResetStage::Threads, [] { Threads().CancelAll(); }};

}  // namespace

const char* ToString(SmtpResult result) {
    switch (result) {
        case SmtpResult::Success: return "Success";
        case SmtpResult::Cancelled: return "Cancelled";
        case SmtpResult::NotConfigured: return "NotConfigured";
        case SmtpResult::InvalidSettings: return "InvalidSettings";
        case SmtpResult::InvalidMessage: return "InvalidMessage";
        case SmtpResult::AttachmentError: return "AttachmentError";
        case SmtpResult::TlsFailed: return "TlsFailed";
        case SmtpResult::LoginDenied: return "LoginDenied";
        case SmtpResult::Timeout: return "Timeout";
        case SmtpResult::NetworkError: return "NetworkError";
    }
    return "?";
}

// Values are taken over unchecked; CheckSettings judges them at each send.
SmtpSettings SmtpSettings::FromEnvironment() {
    SmtpSettings settings;
    settings.Url = AppInfo::GetEnvironment("SMTP_URL");
    settings.User = AppInfo::GetEnvironment("SMTP_USER");
    settings.Password = AppInfo::GetEnvironment("SMTP_PASSWORD");
    return settings;
}

SmtpOperation::SmtpOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}
bool SmtpOperation::IsBusy() const { return m_State->Busy; }
// Only raises the flag. Busy stays true until the posted completion has run.
void SmtpOperation::Cancel() { m_State->CancelRequested = true; }

// Returns the outcome directly, with no State and no posting. The caller waits for the whole
// transfer and has no way to cancel it.
SmtpResponse SmtpSender::SendBlocking(const SmtpSettings& settings, const MailMessage& message) {
    return SendChecked(settings, message, nullptr);
}

std::shared_ptr<SmtpOperation> SmtpSender::Send(SmtpSettings settings, MailMessage message,
                                                SmtpCompletedHandler completed) {
    // Loaded here, not on the send's thread: TLS set up there would leave its global state tied
    // to it.
    CurlLibrary::Get();
    auto state = std::make_shared<SmtpOperation::State>();
    state->Completed = std::move(completed);
    // The job owns the settings and message and shares the state, so it depends on nothing of the
    // caller's, and the operation may be dropped while the send runs.
    Threads().Start(state, [state, settings = std::move(settings), message = std::move(message)] {
        SmtpResponse response = SendChecked(settings, message, &state->CancelRequested);
        MainThread::Post([state, response = std::move(response)]() mutable {
            // Cleared before the handler is called, so a handler that asks IsBusy sees a finished
            // operation.
            state->Busy = false;
            // A cancel raised before this action runs wins even over a completed transfer, so
            // Cancelled does not prove that the mail was not delivered.
            if (state->CancelRequested) response = Failure(SmtpResult::Cancelled, "cancelled");
            if (state->Completed) state->Completed(response);
        });
    });
    return std::make_shared<SmtpOperation>(state);
}

}  // namespace Engine
