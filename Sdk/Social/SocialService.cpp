/*
 * Keeps best scores and achievement progress in a local JSON file and answers sign-in, report and
 * description requests through callbacks posted to the main thread. A report needs an
 * authenticated user; it loads the store once, raises the held value if the new one is higher,
 * rewrites the whole file and posts the result. Achievement descriptions stay in memory and decide
 * which achievements accept progress, so they must be set before ReportProgress is called.
 * ResetState returns it all to its starting values without touching the file.
 */
#include "Sdk/Social/SocialService.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Resources/Json.h"

namespace Sdk {

namespace fs = std::filesystem;

namespace {

struct Store {
    bool Loaded = false;
    std::map<std::string, std::int64_t, std::less<>> BestScores;
    std::map<std::string, double, std::less<>> Progress;
    // Not part of the saved file, so it has to be supplied again after a reset.
    std::vector<AchievementDescription> Descriptions;
};

Store& State() {
    static Store s_Store;
    return s_Store;
}

// Platform results arrive later, on the frame loop.
void Answer(SocialService::ResultCallback callback, bool success) {
    if (!callback) return;
    Engine::MainThread::Post([callback = std::move(callback), success] { callback(success); });
}

void ReadStore(Store& store, const std::string& file) {
    // Reads at most 1 MiB (1 << 20 = 1048576 bytes).
    const Engine::SafeFile::ReadResult read = Engine::SafeFile::ReadRegular(file, std::size_t{1} << 20);
    if (read.Status == Engine::SafeFile::ReadStatus::Failed)
        Engine::Debug::LogError("Social: cannot read " + file + ": " + read.Error);
    // A missing file passes silently as a first run, and a failed read has been logged above; both
    // leave the store empty.
    if (read.Status != Engine::SafeFile::ReadStatus::Read) return;
    std::string error;
    const std::optional<Engine::JsonValue> doc = Engine::JsonValue::Parse(
        std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size()), &error);
    // Valid JSON of another shape, such as an array, is treated as damaged too.
    if (!doc || !doc->IsObject()) {
        // Kept aside rather than overwritten by the next report, so nothing is lost for good.
        std::error_code ec;
        fs::rename(file, file + ".damaged", ec);
        Engine::Debug::LogError("Social: " + file + " is damaged (" + error + "); kept as .damaged, starting empty");
        return;
    }
    for (const auto& [id, score] : (*doc)["leaderboards"].Members())
        if (score.IsNumber() && !id.empty()) store.BestScores[id] = static_cast<std::int64_t>(score.AsNumber());
    for (const auto& [id, progress] : (*doc)["achievements"].Members())
        if (progress.IsNumber() && !id.empty()) store.Progress[id] = std::clamp(progress.AsNumber(), 0.0, 100.0);
}

}  // namespace

std::string SocialService::GetDataFile() {
    const std::string data = Engine::Paths::GetPersistentDataPath();
    // Without a persistent directory the path is empty; loading and saving are then skipped and
    // the values last only in memory.
    if (data.empty()) return {};
    return (fs::path(data) / "Social" / "Social.json").string();
}

void SocialService::EnsureLoaded() {
    Store& store = State();
    if (store.Loaded) return;
    // Set before reading, so a missing or damaged file is tried once and not again on every call
    // until a reset.
    store.Loaded = true;
    const std::string file = GetDataFile();
    if (!file.empty()) ReadStore(store, file);
}

// Writes the whole store, not just the changed entry, so callers must have run EnsureLoaded first
// or the entries already in the file would be lost.
void SocialService::Save() {
    const std::string file = GetDataFile();
    if (file.empty()) return;
    Engine::JsonValue boards = Engine::JsonValue::MakeObject();
    // Scores go through a double, which holds every integer exactly up to 2^53 = 9007199254740992.
    for (const auto& [id, score] : State().BestScores) boards.Set(id, static_cast<double>(score));
    Engine::JsonValue achievements = Engine::JsonValue::MakeObject();
    for (const auto& [id, progress] : State().Progress) achievements.Set(id, progress);
    Engine::JsonValue doc = Engine::JsonValue::MakeObject();
    doc.Set("leaderboards", std::move(boards));
    doc.Set("achievements", std::move(achievements));

    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    // Through a temporary created exclusively, never through a link planted at its name.
    const std::string text = doc.Dump();
    const std::string error =
        Engine::SafeFile::Replace(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!error.empty()) Engine::Debug::LogError("Social: cannot write " + file + ": " + error);
}

bool SocialService::HasLocalUser() { return s_HasLocalUser; }

bool SocialService::IsAuthenticated() { return s_HasLocalUser && s_Authenticated; }

void SocialService::Authenticate(ResultCallback callback) {
    // Success sticks: once signed in, a later call answers true even if s_AuthenticationSucceeds
    // has since been turned off.
    if (s_HasLocalUser && s_AuthenticationSucceeds) s_Authenticated = true;
    Answer(std::move(callback), IsAuthenticated());
}

void SocialService::ShowLeaderboardUI() {
    ++s_ScreensShown;
    Engine::Debug::Log("Social: leaderboard screen");
}

void SocialService::ShowAchievementsUI() {
    ++s_ScreensShown;
    Engine::Debug::Log("Social: achievements screen");
}

void SocialService::ReportScore(std::int64_t score, std::string leaderboardId, ResultCallback callback) {
    // A refused report still answers, so a caller waiting on the callback is not left hanging.
    if (!IsAuthenticated() || leaderboardId.empty()) return Answer(std::move(callback), false);
    EnsureLoaded();
    // The first score is stored as it is, even zero or negative. After that only a higher one
    // counts: with 120 held, 90 leaves 120 and still answers true.
    auto [it, added] = State().BestScores.try_emplace(std::move(leaderboardId), score);
    if (!added && score > it->second) it->second = score;
    Save();
    Answer(std::move(callback), true);
}

void SocialService::ReportProgress(std::string achievementId, double progress, ResultCallback callback) {
    // Unlike leaderboards, which accept any non-empty id, achievements must be declared. NaN is
    // refused here because clamping cannot bring it into range.
    if (!IsAuthenticated() || !IsDeclared(achievementId) || std::isnan(progress))
        return Answer(std::move(callback), false);
    EnsureLoaded();
    progress = std::clamp(progress, 0.0, 100.0);
    auto [it, added] = State().Progress.try_emplace(std::move(achievementId), progress);
    if (!added && progress > it->second) it->second = progress;
    Save();
    Answer(std::move(callback), true);
}

void SocialService::LoadAchievementDescriptions(DescriptionsCallback callback) {
    if (!callback) return;
    std::vector<AchievementDescription> descriptions;
    // Copied at the time of the call, so a later SetAchievementDescriptions does not alter an
    // answer already queued. Without authentication the callback gets an empty list.
    if (IsAuthenticated()) descriptions = State().Descriptions;
    Engine::MainThread::Post(
        [callback = std::move(callback), descriptions = std::move(descriptions)] { callback(descriptions); });
}

// Readable without signing in. Nullopt means no score was ever stored, which keeps it apart from a
// stored 0.
std::optional<std::int64_t> SocialService::GetBestScore(std::string_view leaderboardId) {
    EnsureLoaded();
    const auto it = State().BestScores.find(leaderboardId);
    return it == State().BestScores.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> SocialService::GetProgress(std::string_view achievementId) {
    EnsureLoaded();
    const auto it = State().Progress.find(achievementId);
    return it == State().Progress.end() ? std::nullopt : std::optional(it->second);
}

void SocialService::SetAchievementDescriptions(std::vector<AchievementDescription> descriptions) {
    State().Descriptions = std::move(descriptions);
}

// A linear search over the descriptions. An empty id is refused even if a description carries one.
bool SocialService::IsDeclared(std::string_view achievementId) {
    const auto& all = State().Descriptions;
    return !achievementId.empty() &&
           std::any_of(all.begin(), all.end(), [&](const AchievementDescription& d) { return d.Id == achievementId; });
}

const Engine::StateReset SocialService::s_Reset{Engine::ResetStage::Services, &SocialService::ResetState};

void SocialService::ResetState() {
    // Also clears Loaded, so the next report or read takes its values from the file again.
    State() = Store{};
    s_HasLocalUser = true;
    s_AuthenticationSucceeds = true;
    // The sign-in is not saved anywhere, so Authenticate has to be called again after a reset.
    s_Authenticated = false;
    s_ScreensShown = 0;
}

}  // namespace Sdk
