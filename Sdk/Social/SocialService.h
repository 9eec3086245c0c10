#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class StateReset;
}

namespace Sdk {

struct AchievementDescription {
    std::string Id;
    std::string Title;
};

// The desktop stand-in for the platform's social service (game-centre style): one local user who
// can sign in, leaderboards that keep each board's best score and achievements that keep their
// highest progress, in "<persistent data>/Social/Social.json". The screens are log lines.
//
// Results reach their callbacks on the frame loop at the next drain, never inside the call, as a
// platform service's would. Reports from a user who is not signed in, to an empty board id or
// to an achievement the app does not declare, answer false and store nothing. Frame-loop thread.
class SocialService {
public:
    using ResultCallback = std::function<void(bool success)>;
    using DescriptionsCallback = std::function<void(std::vector<AchievementDescription>)>;

    static bool HasLocalUser();
    static bool IsAuthenticated();
    static void Authenticate(ResultCallback callback);

    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    static void ReportScore(std::int64_t score, std::string leaderboardId, ResultCallback callback);
    // Percent, kept between 0 and 100; a lower value than the stored one changes nothing.
    static void ReportProgress(std::string achievementId, double progress, ResultCallback callback);
    // The app's achievements (below); empty for a user who is not signed in.
    static void LoadAchievementDescriptions(DescriptionsCallback callback);

    // What the file holds.
    static std::optional<std::int64_t> GetBestScore(std::string_view leaderboardId);
    static std::optional<double> GetProgress(std::string_view achievementId);
    static int GetScreensShown() { return s_ScreensShown; }

    // The achievements of the app (its data, declared at start-up).
    static void SetAchievementDescriptions(std::vector<AchievementDescription> descriptions);
    // Tests: no local user, or a sign-in the user refuses.
    static void SetHasLocalUser(bool hasUser) { s_HasLocalUser = hasUser; }
    static void SetAuthenticationSucceeds(bool succeeds) { s_AuthenticationSucceeds = succeeds; }

    static std::string GetDataFile();

private:
    // Signed out, defaults back, the file read again at the next use (as at the next start).
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static void EnsureLoaded();
    static void Save();
    static bool IsDeclared(std::string_view achievementId);

    static inline bool s_HasLocalUser = true;
    static inline bool s_AuthenticationSucceeds = true;
    static inline bool s_Authenticated = false;
    static inline int s_ScreensShown = 0;
};

}  // namespace Sdk
