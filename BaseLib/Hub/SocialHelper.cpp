/*
 * Wraps the social service so that its standard exceptions end in the log instead of reaching the
 * caller. Sign-in leads to a callback; the built-in ones request the achievement descriptions,
 * whose arrival fills the shared list. Achievement reports are checked against that list and do
 * nothing while it is unset, whereas score reports ask the service directly whether the user is
 * signed in.
 */
#include "BaseLib/Hub/SocialHelper.h"

#include <cmath>
#include <exception>
#include <string>

#include "BaseLib/Common/Verify.h"
#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/Net.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

namespace {

// Runs the call at once on the same thread, which is why the lambdas below may capture locals by
// reference. Only exceptions derived from std::exception are caught.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

}  // namespace

// Clears the optional itself, so after a reset achievement reports are ignored until descriptions
// are loaded again.
const Engine::StateReset SocialHelper::s_Reset{Engine::ResetStage::Framework, [] { s_IAchievementDescriptions.reset(); }};

void SocialHelper::SignIn() {
    if (!Net::IsAvailable()) return;
    Guarded([] {
        if (Sdk::SocialService::HasLocalUser() && !Sdk::SocialService::IsAuthenticated())
            Sdk::SocialService::Authenticate(&SocialHelper::DefaultAuthenticatedCallback);
    });
}

void SocialHelper::SignIn(Callback callback) {
    if (!Net::IsAvailable()) return;
    Guarded([&] {
        if (!Sdk::SocialService::HasLocalUser()) return;
        // Chosen before the sign-in test, so a null callback gets the same default on both paths.
        // A caller's own callback replaces that default together with its loading of the
        // descriptions.
        if (!callback) callback = &SocialHelper::AuthenticatedCallback;
        // A user who is already signed in gets the callback immediately, inside Guarded, so a
        // standard exception it throws is logged too.
        if (Sdk::SocialService::IsAuthenticated())
            callback(true);
        else
            Sdk::SocialService::Authenticate(std::move(callback));
    });
}

void SocialHelper::ShowLeaderboard() {
    Guarded([] { Sdk::SocialService::ShowLeaderboardUI(); });
}

void SocialHelper::ShowAchievements() {
    Guarded([] { Sdk::SocialService::ShowAchievementsUI(); });
}

void SocialHelper::ReportLeaderboard(std::string_view leaderboardID, std::int64_t data, Callback callback) {
    if (!Common::Verify::IsStringValid(leaderboardID)) return;
    Guarded([&] {
        if (!Sdk::SocialService::HasLocalUser() || !Sdk::SocialService::IsAuthenticated()) return;
        // The service is always handed a callable target, even when the caller passed none.
        if (!callback) callback = &SocialHelper::EmptyCallback;
        Sdk::SocialService::ReportScore(data, std::string(leaderboardID), std::move(callback));
    });
}

void SocialHelper::ReportAchievement(std::string_view achievementID, Callback callback) {
    if (!Common::Verify::IsStringValid(achievementID)) return;
    ReportAchievement(achievementID, 100.0, std::move(callback));
}

void SocialHelper::ReportAchievement(std::string_view achievementID, double progress, Callback callback) {
    // The descriptions exist only after a successful sign-in, so this is the sign-in test too.
    if (!Common::Verify::IsStringValid(achievementID) || !ContainsAchievement(achievementID)) return;
    // NaN needs its own test because both comparisons below are false for it. After the three
    // steps 130 becomes 100, -5 becomes 0 and 42.5 stays.
    if (std::isnan(progress)) progress = 0.0;
    if (progress > 100.0) progress = 100.0;
    if (progress < 0.0) progress = 0.0;
    if (!callback) callback = &SocialHelper::EmptyCallback;
    Guarded([&] { Sdk::SocialService::ReportProgress(std::string(achievementID), progress, std::move(callback)); });
}

void SocialHelper::DefaultAuthenticatedCallback(bool success) {
    if (success) Sdk::SocialService::LoadAchievementDescriptions(&SocialHelper::AchievementDescriptionsLoadedCallback);
}

void SocialHelper::AuthenticatedCallback(bool success) {
    if (!success) return;
    Sdk::SocialService::ShowLeaderboardUI();
    Sdk::SocialService::LoadAchievementDescriptions(&SocialHelper::AchievementDescriptionsLoadedCallback);
}

void SocialHelper::EmptyCallback(bool) {}

void SocialHelper::AchievementDescriptionsLoadedCallback(std::vector<Sdk::AchievementDescription> descriptions) {
    // Replaces the whole list. An empty result still sets the optional, but no id is then found in
    // it.
    s_IAchievementDescriptions = std::move(descriptions);
}

bool SocialHelper::ContainsAchievement(std::string_view achievementID) {
    if (!s_IAchievementDescriptions || achievementID.empty()) return false;
    for (const auto& description : *s_IAchievementDescriptions)
        if (description.Id == achievementID) return true;
    return false;
}

}  // namespace Vunel::BaseLib::Framework
