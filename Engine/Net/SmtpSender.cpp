#include "Engine/Net/SmtpSender.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Net/CurlLibrary.h"

namespace Engine {

struct SmtpOperation::State {
    SmtpCompletedHandler Completed;
    std::atomic<bool> CancelRequested{false};
    bool Busy = true;  // frame loop only
};

namespace {

SmtpResponse Failure(SmtpResult result, std::string error, long serverCode = 0) {
    return {result, std::move(error), serverCode};
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The URL's form only. Its text never goes into an error: it names the server.
SmtpResponse CheckSettings(const SmtpSettings& settings) {
    if (settings.Url.empty() || settings.User.empty() || settings.Password.empty())
        return Failure(SmtpResult::NotConfigured, "the mail server, login or password is not configured");
    std::string unavailable;
    const CurlLibrary::Api* curl = CurlLibrary::Get(&unavailable);
    if (!curl) return Failure(SmtpResult::NetworkError, unavailable);
    CURLU* url = curl->url();
    SmtpResponse response{SmtpResult::Success, {}, 0};
    char* scheme = nullptr;
    char* host = nullptr;
    char* user = nullptr;
    char* password = nullptr;
    if (!url || curl->url_set(url, CURLUPART_URL, settings.Url.c_str(), 0) != CURLUE_OK ||
        curl->url_get(url, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl->url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
        response = Failure(SmtpResult::InvalidSettings, "the mail server setting is not a valid URL");
    } else if (std::string(scheme) != "smtp" && std::string(scheme) != "smtps") {
        response = Failure(SmtpResult::InvalidSettings, "the mail server URL must be smtp:// or smtps://");
    } else if (curl->url_get(url, CURLUPART_USER, &user, 0) == CURLUE_OK ||
               curl->url_get(url, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK) {
        response = Failure(SmtpResult::InvalidSettings,
                           "the mail server URL carries credentials; they belong in the login settings");
    }
    curl->free(scheme);
    curl->free(host);
    curl->free(user);
    curl->free(password);
    curl->url_cleanup(url);
    return response;
}

SmtpResponse CheckMessage(const MailMessage& message) {
    if (!IsValidMailAddress(message.From.Address)) return Failure(SmtpResult::InvalidMessage, "invalid sender address");
    if (message.To.empty()) return Failure(SmtpResult::InvalidMessage, "no recipient");
    for (const MailAddress& to : message.To)
        if (!IsValidMailAddress(to.Address)) return Failure(SmtpResult::InvalidMessage, "invalid recipient address");
    return {SmtpResult::Success, {}, 0};
}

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
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// "=_" never occurs in base64, so the boundary cannot appear inside a part.
std::string NewBoundary() {
    std::random_device entropy;
    char text[40];
    std::snprintf(text, sizeof text, "=_fuserelay_%08x%08x", entropy(), entropy());
    return text;
}

struct Upload {
    const std::string* Data;
    std::size_t Offset = 0;
};

std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& upload = *static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload.Data->size() - upload.Offset);
    std::copy_n(upload.Data->data() + upload.Offset, n, buffer);
    upload.Offset += n;
    return n;
}

int OnProgress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag && flag->load() ? 1 : 0;
}

SmtpResult Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return SmtpResult::Success;
        case CURLE_ABORTED_BY_CALLBACK: return SmtpResult::Cancelled;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return SmtpResult::TlsFailed;
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR: return SmtpResult::LoginDenied;
        case CURLE_OPERATION_TIMEDOUT: return SmtpResult::Timeout;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return SmtpResult::InvalidSettings;
        default: return SmtpResult::NetworkError;
    }
}

SmtpResponse Transfer(const SmtpSettings& settings, const MailMessage& message, const std::string& mail,
                      const std::atomic<bool>* cancel) {
    std::string unavailable;
    const CurlLibrary::Api* curl = CurlLibrary::Get(&unavailable);
    if (!curl) return Failure(SmtpResult::NetworkError, unavailable);
    CURL* e = curl->easy_init();
    if (!e) return Failure(SmtpResult::NetworkError, "cannot start a mail transfer");
    curl_slist* recipients = nullptr;
    for (const MailAddress& to : message.To) recipients = curl->slist_append(recipients, ("<" + to.Address + ">").c_str());
    const std::string from = "<" + message.From.Address + ">";
    Upload upload{&mail};
    curl->easy_setopt(e, CURLOPT_URL, settings.Url.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // TLS or nothing: with smtp:// a server without STARTTLS ends the session before the login.
    curl->easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(e, CURLOPT_USERNAME, settings.User.c_str());
    curl->easy_setopt(e, CURLOPT_PASSWORD, settings.Password.c_str());
    curl->easy_setopt(e, CURLOPT_MAIL_FROM, from.c_str());
    curl->easy_setopt(e, CURLOPT_MAIL_RCPT, recipients);
    curl->easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl->easy_setopt(e, CURLOPT_READFUNCTION, &OnRead);
    curl->easy_setopt(e, CURLOPT_READDATA, &upload);
    curl->easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.size()));
    curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl->easy_setopt(e, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.ConnectTimeout.count()));
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.Timeout.count()));
    const CURLcode code = curl->easy_perform(e);
    long serverCode = 0;
    curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &serverCode);
    curl->slist_free_all(recipients);
    curl->easy_cleanup(e);
    if (code == CURLE_OK) return {SmtpResult::Success, {}, serverCode};
    // libcurl's own error buffer names the host, so only its fixed description is kept.
    std::string error = curl->easy_strerror(code);
    if (serverCode > 0) error += " (server reply " + std::to_string(serverCode) + ")";
    return Failure(Classify(code), std::move(error), serverCode);
}

SmtpResponse SendChecked(const SmtpSettings& settings, const MailMessage& message, const std::atomic<bool>* cancel) {
    SmtpResponse response = CheckSettings(settings);
    if (response.Result == SmtpResult::Success) response = CheckMessage(message);
    std::vector<MailAttachment> attachments;
    std::string failed;
    if (response.Result == SmtpResult::Success && !ReadAttachments(message, attachments, failed))
        response = Failure(SmtpResult::AttachmentError, "cannot read the attachment " + failed);
    if (response.Result == SmtpResult::Success)
        response = Transfer(settings, message, ComposeMail(message, attachments, MailDate(), NewBoundary()), cancel);
    if (response.Result != SmtpResult::Success && response.Result != SmtpResult::Cancelled)
        Debug::LogWarning(std::string("SMTP: mail not sent (") + ToString(response.Result) + "): " + response.Error);
    return response;
}

// Each asynchronous send runs on a thread of its own that ends with it, not on the pool: TLS
// keeps per-thread state that is released only when its thread ends, and pool threads live on
// until exit. Sends still running at exit are cancelled and joined.
class SendThreads {
public:
    ~SendThreads() { CancelAll(); }

    void CancelAll() {
        std::lock_guard lock(m_Mutex);
        for (Running& r : m_Running) r.State->CancelRequested = true;
        for (Running& r : m_Running) r.Thread.join();
        m_Running.clear();
    }

    void Start(std::shared_ptr<SmtpOperation::State> state, std::function<void()> job) {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Running, [](Running& r) {
            if (!*r.Done) return false;
            r.Thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([job = std::move(job), done] {
            job();
            *done = true;
        });
        m_Running.push_back({std::move(state), std::move(done), std::move(thread)});
    }

private:
    struct Running {
        std::shared_ptr<SmtpOperation::State> State;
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

SmtpSettings SmtpSettings::FromEnvironment() {
    SmtpSettings settings;
    settings.Url = Environment("FUSERELAY_SMTP_URL");
    settings.User = Environment("FUSERELAY_SMTP_USER");
    settings.Password = Environment("FUSERELAY_SMTP_PASSWORD");
    return settings;
}

SmtpOperation::SmtpOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}
bool SmtpOperation::IsBusy() const { return m_State->Busy; }
void SmtpOperation::Cancel() { m_State->CancelRequested = true; }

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
    Threads().Start(state, [state, settings = std::move(settings), message = std::move(message)] {
        SmtpResponse response = SendChecked(settings, message, &state->CancelRequested);
        MainThread::Post([state, response = std::move(response)]() mutable {
            state->Busy = false;
            if (state->CancelRequested) response = Failure(SmtpResult::Cancelled, "cancelled");
            if (state->Completed) state->Completed(response);
        });
    });
    return std::make_shared<SmtpOperation>(state);
}

}  // namespace Engine
