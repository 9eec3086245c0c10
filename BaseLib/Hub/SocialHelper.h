#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Sdk/Social/SocialService.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// Sign-in, leaderboards and achievements through the platform social service (Sdk::SocialService
// on the desktop). Sign-in needs a network; leaderboard reports need a signed-in user;
// achievement reports need the id among the descriptions loaded after a successful sign-in, and
// their progress is kept between 0 and 100. Failing platform calls go to the error log and call
// no callback. Frame-loop thread.
class SocialHelper {
public:
    using Callback = std::function<void(bool success)>;

    static void SignIn();
    // A null callback opens the leaderboard once signed in, then loads the descriptions.
    static void SignIn(Callback callback);
    static void ShowLeaderboard();
    static void ShowAchievements();
    static void ReportLeaderboard(std::string_view leaderboardID, std::int64_t data, Callback callback);
    static void ReportAchievement(std::string_view achievementID, Callback callback);
    static void ReportAchievement(std::string_view achievementID, double progress, Callback callback);

    // Null until a sign-in loaded them; kept for the process (until its state is reset).
    static const std::optional<std::vector<Sdk::AchievementDescription>>& GetAchievementDescriptions() {
        return s_IAchievementDescriptions;
    }

private:
    static const Engine::StateReset s_Reset;

    static void DefaultAuthenticatedCallback(bool success);
    static void AuthenticatedCallback(bool success);
    static void EmptyCallback(bool success);
    static void AchievementDescriptionsLoadedCallback(std::vector<Sdk::AchievementDescription> descriptions);
    static bool ContainsAchievement(std::string_view achievementID);

    static inline std::optional<std::vector<Sdk::AchievementDescription>> s_IAchievementDescriptions;
};

}  // namespace Vunel::BaseLib::Framework
