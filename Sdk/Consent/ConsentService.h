#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Task.h"

namespace Sdk::Consent {

// The online test "does GDPR apply to this user". It asks a configurable endpoint (https, or
// http on the loopback interface for tests): GET <url> answering JSON {"gdprApplies": true} or
// the text "true"/"1". Any failure (no endpoint, offline, an error status, an unreadable answer)
// answers false, as the package would.
class ConsentService {
public:
    static constexpr const char* c_UrlVariable = "FUSERELAY_CONSENT_URL";

    // The endpoint: the one set here, else the environment's, else none.
    static void SetEndpoint(std::optional<std::string> url);
    static std::optional<std::string> GetEndpoint();

    static Engine::Task<bool> IsGDPRApplicable();
    // The answer text's meaning (exposed for tests).
    static bool ParseAnswer(const std::string& body);
    static int GetRequestCount();
};

}  // namespace Sdk::Consent
