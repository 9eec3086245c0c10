#include "Sdk/Consent/ConsentStore.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Paths.h"

namespace Sdk::Consent {

namespace {

std::optional<std::map<std::string, ConsentState, std::less<>>>& Loaded() {
    static std::optional<std::map<std::string, ConsentState, std::less<>>> s_States;
    return s_States;
}

std::filesystem::path File() {
    return std::filesystem::path(Engine::Paths::GetPersistentDataPath()) / "Data" / "Local" / "ConsentStates.txt";
}

bool IsValidId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c == '=' || c == '\n' || c == '\r') return false;
    return true;
}

std::map<std::string, ConsentState, std::less<>>& States() {
    auto& loaded = Loaded();
    if (loaded) return *loaded;
    loaded.emplace();
    std::ifstream in(File());
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (line.empty()) continue;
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
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [id, state] : States()) out << id << '=' << static_cast<int>(state) << '\n';
        if (!out.flush()) {
            Engine::Debug::LogError("Consent states: cannot write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) Engine::Debug::LogError("Consent states: cannot replace " + file.string() + ": " + ec.message());
}

}  // namespace

ConsentState ConsentStore::Get(std::string_view id) {
    const auto& states = States();
    auto it = states.find(id);
    return it == states.end() ? ConsentState::Unanswered : it->second;
}

void ConsentStore::Set(std::string_view id, ConsentState state) {
    if (!IsValidId(id)) return;
    States()[std::string(id)] = state;
    Save();
}

void ConsentStore::ReloadForTests() { Loaded().reset(); }

}  // namespace Sdk::Consent
