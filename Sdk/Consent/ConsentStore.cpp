/*
 * Keeps a map of answers in memory over a small text file. The first Get or accepted Set loads the
 * file through States; later calls use the map, and each accepted Set rewrites the whole file from
 * it. Without a data directory the answers last only as long as the map.
 */
#include "Sdk/Consent/ConsentStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/SafeFile.h"

namespace Sdk::Consent {

namespace {

// The optional tells "not yet read" from "read but empty". The transparent std::less<> lets Get
// look up a string_view without building a string.
std::optional<std::map<std::string, ConsentState, std::less<>>>& Loaded() {
    static std::optional<std::map<std::string, ConsentState, std::less<>>> s_States;
    return s_States;
}
// The file is read again at the next Get, as at the next start.
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] { Loaded().reset(); }};

// Empty without a data directory (never a path relative to the working directory).
std::filesystem::path File() {
    const std::string data = Engine::Paths::GetPersistentDataPath();
    if (data.empty()) return {};
    return std::filesystem::path(data) / "Data" / "Local" / "ConsentStates.txt";
}

// These characters would break the line format: the loader cuts at the first '=' and getline ends
// a record at a newline.
bool IsValidId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c == '=' || c == '\n' || c == '\r') return false;
    return true;
}

std::map<std::string, ConsentState, std::less<>>& States() {
    auto& loaded = Loaded();
    if (loaded) return *loaded;
    // Engaged before reading, so a missing or unreadable file is tried once and not at every Get.
    loaded.emplace();
    const auto file = File();
    if (file.empty()) return *loaded;
    const Engine::SafeFile::ReadResult read = Engine::SafeFile::ReadRegular(file.string(), std::size_t{64} << 10);
    if (read.Status == Engine::SafeFile::ReadStatus::Failed)
        Engine::Debug::LogWarning("Consent states: cannot read " + file.string() + ": " + read.Error);
    std::istringstream in(std::string(read.Bytes.begin(), read.Bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (line.empty()) continue;
        // A line is an id, '=' and one digit from 0 to 2: in "GDPRConsent=2" the '=' is at 11 and
        // the size is 13. A trailing carriage return makes the line too long, so it is skipped. A
        // repeated id keeps its last value.
        if (eq == std::string::npos || eq == 0 || line.size() != eq + 2 || line[eq + 1] < '0' || line[eq + 1] > '2') {
            Engine::Debug::LogWarning("Consent states: skipped a damaged line");
            continue;
        }
        (*loaded)[line.substr(0, eq)] = static_cast<ConsentState>(line[eq + 1] - '0');
    }
    return *loaded;
}

void Save() {
    const auto file = File();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string text;
    for (const auto& [id, state] : States()) text += id + '=' + std::to_string(static_cast<int>(state)) + '\n';
    // Through a temporary created exclusively, never through a link planted at its name.
    const std::string error =
        Engine::SafeFile::Replace(file.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!error.empty()) Engine::Debug::LogError("Consent states: cannot write " + file.string() + ": " + error);
}

}  // namespace

ConsentState ConsentStore::Get(std::string_view id) {
    const auto& states = States();
    auto it = states.find(id);
    return it == states.end() ? ConsentState::Unanswered : it->second;
}

void ConsentStore::Set(std::string_view id, ConsentState state) {
    // An unusable id is dropped without a message, and nothing is written.
    if (!IsValidId(id)) return;
    States()[std::string(id)] = state;
    Save();
}

}  // namespace Sdk::Consent
