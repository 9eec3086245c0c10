// SmtpSender's transfer on libcurl: one mail, already composed, sent over smtps:// or smtp:// with
// STARTTLS required, the peer and host name verified, then the login. Limits: TLS or nothing (a
// server without it gets neither the login nor the mail); the settings' connect and whole-send
// time-outs; libcurl's error texts name the server, so only its fixed descriptions are kept.
// Depends on libcurl through CurlLibrary.
#include "Engine/Net/Backends/CurlSmtpTransfer.h"

#include <algorithm>

#include "Engine/Net/Backends/CurlApi.h"

namespace Engine::CurlSmtpTransfer {

namespace {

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

}  // namespace

SmtpResponse Send(const SmtpSettings& settings, const MailMessage& message, const std::string& mail,
                  const std::atomic<bool>* cancel) {
    std::string unavailable;
    const CurlLibrary::Api* curl = CurlLibrary::Get(&unavailable);
    if (!curl) return {SmtpResult::NetworkError, unavailable, 0};
    CURL* e = curl->easy_init();
    if (!e) return {SmtpResult::NetworkError, "cannot start a mail transfer", 0};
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
    return {Classify(code), std::move(error), serverCode};
}

}  // namespace Engine::CurlSmtpTransfer
