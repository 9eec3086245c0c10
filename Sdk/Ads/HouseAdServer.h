#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Sdk/Ads/AdTypes.h"

namespace Sdk::Ads {

enum class AdKind : int { Banner, Interstitial, Rewarded };

// How one load ends.
enum class AdOutcome : int { Fill, NoFill, NetworkError, InvalidRequest, InternalError };

// The error that a load which did not fill reports to the ad's listeners.
AdError ToLoadError(AdOutcome outcome);

// One scripted load of a unit: its outcome and its latency in unscaled seconds.
struct ScriptedLoad {
    AdOutcome Outcome = AdOutcome::Fill;
    float Latency = 0.0f;
};

// The random profile of one ad kind, used when a unit has no script left.
struct AdKindProfile {
    float FillRate = 1.0f;          // of the loads that reach the server
    float InternalErrorRate = 0.0f;  // taken before the fill draw
    float MinLatency = 0.3f;         // log-uniform between the two, unscaled seconds
    float MaxLatency = 8.0f;
};

// What happens to a full-screen ad once it is up, when nobody clicks (headless runs, tests).
enum class DismissPolicy : int {
    WatchFully,  // closes when its countdown ends (a rewarded ad then pays out)
    CloseEarly,  // closes after CloseEarlyAfter seconds (no reward unless the countdown ended)
    NeverClose,  // stays up until RequestClose
    User,        // the window's close control (RequestClose) ends it once close is allowed
};

struct HouseAdConfig {
    // 0: a seed from the wall clock (play); tests set one and get the same outcomes every run.
    std::uint64_t Seed = 0;
    float InitMinLatency = 0.5f;
    float InitMaxLatency = 1.5f;
    // Strict: a load made before Initialize has completed fails (InternalError). Otherwise it
    // waits for the initialisation and is served after it.
    bool StrictInit = false;
    AdKindProfile Banner{0.8f, 0.02f, 0.3f, 8.0f};
    AdKindProfile Interstitial{0.7f, 0.02f, 0.3f, 8.0f};
    AdKindProfile Rewarded{0.6f, 0.02f, 0.3f, 8.0f};
    float OfflineErrorLatency = 0.2f;  // a NetworkError while Engine::Reachability is offline
    float InvalidRequestLatency = 0.05f;
    float FullScreenExpiry = 3600.0f;   // a loaded full-screen ad stops being loaded after it
    float BannerRefreshInterval = 60.0f;  // 0: loaded banners never refresh
    // Pixels per dp of the banner views; 0 follows the screen (a 1920 px high phone at 2.625).
    float Density = 0.0f;
    float InterstitialDuration = 5.0f;  // countdown of a shown interstitial
    float RewardedDuration = 10.0f;     // watching this long earns the reward
    float CloseAllowedAfter = 3.0f;     // the close control appears after this long
    double RewardAmount = 10.0;
    DismissPolicy Dismiss = DismissPolicy::WatchFully;
    float CloseEarlyAfter = 3.0f;
    // Show on a loaded ad takes it (not loaded any more) but never opens or closes: a show that
    // fails without telling anyone.
    bool ShowFailsSilently = false;
};

// The house-ad server behind the stand-in SDK: decides how each load ends and when, and delivers
// every SDK event on the frame loop, never inside the call that caused it. Latencies count
// unscaled time (Engine::Time), like a real SDK's network. Decisions come from a script per unit
// when there is one (ScriptUnit), else from the kind's random profile on the server's own seeded
// generator (never the game's). Frame-loop thread only.
class HouseAdServer {
public:
    static HouseAdConfig& GetConfig();
    // Replaces the config and reseeds the generator.
    static void Configure(const HouseAdConfig& config);
    // Loads of unitId take these outcomes in order before falling back to the random profile.
    static void ScriptUnit(const std::string& unitId, std::vector<ScriptedLoad> loads);

    struct Decision {
        AdOutcome Outcome = AdOutcome::Fill;
        double DueTime = 0.0;  // unscaled time at which the load ends
    };
    // The end of one load of a unit of that kind made now (initialisation wait included).
    static Decision DecideLoad(AdKind kind, const std::string& unitId);
    static double Now();
    static float GetDensity();

    // Runs action on the frame loop once unscaled time reaches dueTime, at the earliest in the
    // next MainThread::Drain.
    static void Deliver(double dueTime, std::function<void()> action);

    // Initialisation (MobileAds::Initialize, or the first load): completes after the configured
    // latency; completed runs then, or on the next frame when it is already complete.
    static void BeginInitialize(std::function<void()> completed);
    static bool IsInitialized();
};

}  // namespace Sdk::Ads
