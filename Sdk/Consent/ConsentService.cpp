/*
 * Asks a configured web address a yes-or-no question and turns failures into no. IsGDPRApplicable
 * resolves the endpoint, checks its prefix, sends one request and suspends until the callback has
 * filled a shared Pending record, with ParseAnswer reading the body. The endpoint and the request
 * count are process-wide and are cleared at the Services reset stage.
 */
#include "Sdk/Consent/ConsentService.h"

#include <cstdlib>
#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Net/HttpClient.h"

namespace Sdk::Consent {

namespace {
std::optional<std::string> s_Endpoint;
int s_RequestCount = 0;
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    s_Endpoint.reset();
    s_RequestCount = 0;
}};

struct Pending {
    bool done = false;
    bool answer = false;
};

// The colon is part of both loopback prefixes, so a loopback address without an explicit port is
// refused.
bool IsAllowedEndpoint(const std::string& url) {
    if (url.starts_with("https://")) return true;
    // Plain http only to this machine, so tests can serve the answer.
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}
}  // namespace

void ConsentService::SetEndpoint(std::optional<std::string> url) { s_Endpoint = std::move(url); }

std::optional<std::string> ConsentService::GetEndpoint() {
    // An empty address set here means no endpoint and hides the environment variable; passing
    // nullopt to SetEndpoint brings the variable back into use.
    if (s_Endpoint) return s_Endpoint->empty() ? std::nullopt : s_Endpoint;
    if (const char* env = std::getenv(c_UrlVariable); env && *env) return std::string(env);
    return std::nullopt;
}

bool ConsentService::ParseAnswer(const std::string& body) {
    const std::string text = Trim(body);
    if (text == "true" || text == "1") return true;
    // {"gdprApplies": true} with any spacing; anything else is "no".
    const auto key = text.find("\"gdprApplies\"");
    // For {"gdprApplies": true} the key is at 1, the colon at 14 and the value at 16.
    if (key == std::string::npos) return false;
    const auto colon = text.find(':', key);
    if (colon == std::string::npos) return false;
    const auto value = text.find_first_not_of(" \t\r\n", colon + 1);
    return value != std::string::npos && text.compare(value, 4, "true") == 0;
}

Engine::Task<bool> ConsentService::IsGDPRApplicable() {
    const auto url = GetEndpoint();
    if (!url) co_return false;
    if (!IsAllowedEndpoint(*url)) {
        Engine::Debug::LogWarning("Consent: the GDPR test endpoint must be https; answering no");
        co_return false;
    }
    // Counts requests handed to the client; a missing or refused endpoint returns before this.
    ++s_RequestCount;
    // Shared with the callback, so the record stays valid for it even if the coroutine is gone
    // first.
    auto pending = std::make_shared<Pending>();
    Engine::HttpRequest request;
    request.Url = *url;
    request.MaxResponseBytes = 4096;
    request.Timeout = std::chrono::milliseconds(10000);
    Engine::HttpClient::Send(std::move(request), [pending](const Engine::HttpResponse& response) {
        pending->answer = response.Result == Engine::HttpResult::Success && ParseAnswer(response.Body);
        // Set last: done releases the waiting coroutine, which then reads answer.
        pending->done = true;
    });
    // The predicate holds the state by plain pointer; the frame's shared_ptr keeps it alive
    // (a shared_ptr copied into the awaited temporary has been seen released twice by GCC 12).
    Pending* state = pending.get();
    co_await Engine::Tasks::WaitUntil([state] { return state->done; });
    const bool answer = state->answer;
    co_return answer;
}

int ConsentService::GetRequestCount() { return s_RequestCount; }

}  // namespace Sdk::Consent
