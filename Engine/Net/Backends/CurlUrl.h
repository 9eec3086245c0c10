#pragma once

#include <optional>
#include <string>

namespace Engine::CurlUrl {

struct Parts {
    std::string Scheme;
    std::string Host;             // never empty
    bool HasCredentials = false;  // a user or a password in the URL
};

// An absolute URL with a host, read by libcurl's URL parser; nullopt for anything else, and when
// the network library is unavailable (CurlLibrary::Get says why). Any thread.
std::optional<Parts> Parse(const std::string& url);

}  // namespace Engine::CurlUrl
