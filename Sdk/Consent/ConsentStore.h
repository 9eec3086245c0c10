#pragma once

#include <string>
#include <string_view>

namespace Sdk::Consent {

enum class ConsentState : int { Unanswered = 0, No = 1, Yes = 2 };

// The consent package's own answers per section id, kept in
// <persistent data>/Data/Local/ConsentStates.txt as lines "GDPRConsent=2". Unknown ids read
// Unanswered; a damaged line is skipped with a warning. Every Set writes the file (temporary file,
// then renamed). Frame-loop thread only.
class ConsentStore {
public:
    static ConsentState Get(std::string_view id);
    static void Set(std::string_view id, ConsentState state);
};

}  // namespace Sdk::Consent
