#include "Sdk/Ads/AdCallLog.h"

#include "Engine/Core/StateReset.h"

namespace Sdk::Ads {

namespace {
// Bounded so that a long play session does not grow it without end; tests stay far below.
constexpr std::size_t kMaxLines = 20000;
std::vector<std::string>& Lines() {
    static std::vector<std::string> s_Lines;
    return s_Lines;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] { Lines().clear(); }};
}  // namespace

void AdCallLog::Record(std::string line) {
    auto& lines = Lines();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back(std::move(line));
}

const std::vector<std::string>& AdCallLog::GetCalls() { return Lines(); }

std::vector<std::string> AdCallLog::Matching(std::string_view prefix) {
    std::vector<std::string> result;
    for (const std::string& line : Lines())
        if (std::string_view(line).starts_with(prefix)) result.push_back(line);
    return result;
}

void AdCallLog::Clear() { Lines().clear(); }

}  // namespace Sdk::Ads
