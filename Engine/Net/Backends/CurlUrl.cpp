// Net's URL reader on libcurl's URL API (curl_url), so that what is checked is what the transfer
// will use. Limits: absolute URLs with a host; the text is never logged (it may name a server).
// Depends on libcurl through CurlLibrary.
#include "Engine/Net/Backends/CurlUrl.h"

#include "Engine/Net/Backends/CurlApi.h"

namespace Engine::CurlUrl {

std::optional<Parts> Parse(const std::string& url) {
    const CurlLibrary::Api* curl = CurlLibrary::Get();
    CURLU* handle = curl ? curl->url() : nullptr;
    if (!handle) return std::nullopt;
    std::optional<Parts> parts;
    char* scheme = nullptr;
    char* host = nullptr;
    char* user = nullptr;
    char* password = nullptr;
    if (curl->url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl->url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl->url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host) {
        parts = Parts{scheme, host,
                      curl->url_get(handle, CURLUPART_USER, &user, 0) == CURLUE_OK ||
                          curl->url_get(handle, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK};
    }
    curl->free(scheme);
    curl->free(host);
    curl->free(user);
    curl->free(password);
    curl->url_cleanup(handle);
    return parts;
}

}  // namespace Engine::CurlUrl
