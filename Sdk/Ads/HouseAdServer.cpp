/*
 * Turns each load request into an outcome and a due time, then runs callbacks once the unscaled
 * clock gets there. DecideLoad only computes the decision; the caller hands its DueTime to
 * Deliver, which re-posts the action to the main thread until it is due. Config, generator,
 * scripts and initialisation progress share one ServerState, so replacing that object resets
 * everything at once. Initialisation uses the same delivery path, and a load made before it
 * finishes can start it and is timed from its end.
 */
#include "Sdk/Ads/HouseAdServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Reachability.h"
#include "Engine/Render/Screen.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/AdSerial.h"
#include "Sdk/Ads/BannerView.h"
#include "Sdk/Ads/Mediation.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace Sdk::Ads {

// Fill has no error of its own, so it falls into the default together with InternalError; call
// this only for loads that did not fill.
AdError ToLoadError(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::NoFill: return {AdErrorCode::NoFill, "No fill"};
        case AdOutcome::NetworkError: return {AdErrorCode::NetworkError, "Network error"};
        case AdOutcome::InvalidRequest: return {AdErrorCode::InvalidRequest, "Invalid ad unit id"};
        default: return {AdErrorCode::InternalError, "Internal error"};
    }
}

namespace {

enum class InitState { NotStarted, Running, Done };

struct ServerState {
    HouseAdConfig config;
    std::uint64_t random = 0;
    std::map<std::string, std::deque<ScriptedLoad>> scripts;
    InitState init = InitState::NotStarted;
    // Meaningful only once init has left NotStarted; DecideLoad reads it to time loads that have
    // to wait.
    double initDoneAt = 0.0;
    std::vector<std::function<void()>> initCompleted;
    // Actions scheduled before a Reset belong to a world that is gone: they see another
    // generation and drop themselves.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

ServerState& State() {
    static ServerState s_State;
    return s_State;
}

// splitmix64: small, fast and the same on every standard library.
std::uint64_t NextRandom() {
    std::uint64_t z = (State().random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and always below 1. A rate of 0 therefore never hits and a rate of 1 always does.
double NextUnit() { return static_cast<double>(NextRandom() >> 11) * (1.0 / 9007199254740992.0); }

// Interpolates between the logarithms, so short latencies are as likely as long ones in
// proportion: for 0.3 to 8 a draw of 0.5 gives about 1.55, not 4.15. The lower bound is raised to
// 0.001 because log(0) is not finite, and a maximum below the minimum collapses to it.
double LogUniform(float minimum, float maximum) {
    const double lo = std::max(1e-3, static_cast<double>(minimum));
    const double hi = std::max(lo, static_cast<double>(maximum));
    return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * NextUnit());
}

void Seed(std::uint64_t seed) {
    if (seed == 0)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    State().random = seed;
}

// Play defaults, no scripts, not initialised.
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    // Replacing the state frees the old generation token, which expires the weak pointers held by
    // pending deliveries.
    State() = ServerState{};
    Seed(0);
}};

const AdKindProfile& ProfileOf(AdKind kind) {
    const HouseAdConfig& c = State().config;
    switch (kind) {
        case AdKind::Banner: return c.Banner;
        case AdKind::Interstitial: return c.Interstitial;
        case AdKind::Rewarded: return c.Rewarded;
    }
    return c.Banner;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Checks once per posted call and posts itself again while the time is not reached, so the action
// runs at the first check at or after dueTime. Only a weak pointer to the generation is held; a
// strong one would keep old actions alive across a reset.
void Repost(std::weak_ptr<int> generation, double dueTime, std::shared_ptr<std::function<void()>> action) {
    Engine::MainThread::Post([generation, dueTime, action] {
        if (generation.expired()) return;
        if (HouseAdServer::Now() < dueTime) {
            Repost(generation, dueTime, action);
            return;
        }
        (*action)();
    });
}

}  // namespace

// The reference is live: edits apply from the next decision on, except Seed, which takes effect
// only through Configure.
HouseAdConfig& HouseAdServer::GetConfig() { return State().config; }

void HouseAdServer::Configure(const HouseAdConfig& config) {
    State().config = config;
    Seed(config.Seed);
}

// Replaces what is left of an earlier script for the unit; an empty list returns it to the random
// profile.
void HouseAdServer::ScriptUnit(const std::string& unitId, std::vector<ScriptedLoad> loads) {
    auto& script = State().scripts[unitId];
    script.assign(loads.begin(), loads.end());
}

double HouseAdServer::Now() { return Engine::Time::GetUnscaledTimeAsDouble(); }

float HouseAdServer::GetDensity() {
    const float configured = State().config.Density;
    if (configured > 0.0f) return configured;
    const int height = Engine::Screen::GetHeight();
    // Scales with height: 1920 gives 2.625 and 1280 gives 1.75. Without a known height the density
    // is 1.
    return height > 0 ? static_cast<float>(height) * 2.625f / 1920.0f : 1.0f;
}

// The order of checks matters: blank ids, offline loads and strict-mode refusals return before the
// script is looked at, so they use up neither a scripted entry nor a random draw.
HouseAdServer::Decision HouseAdServer::DecideLoad(AdKind kind, const std::string& unitId) {
    ServerState& s = State();
    const double now = Now();
    if (IsBlank(unitId)) return {AdOutcome::InvalidRequest, now + s.config.InvalidRequestLatency};
    if (Engine::Reachability::Get() == Engine::NetworkReachability::NotReachable)
        return {AdOutcome::NetworkError, now + s.config.OfflineErrorLatency};
    if (s.init != InitState::Done) {
        if (s.config.StrictInit) return {AdOutcome::InternalError, now + s.config.InvalidRequestLatency};
        // A real SDK initialises itself at the first load; the load waits for it.
        if (s.init == InitState::NotStarted) BeginInitialize({});
    }
    // The completion may be delivered a little after initDoneAt, hence the max with now. With now
    // at 10.0, initDoneAt at 11.2 and a latency of 0.3, the load ends at 11.5.
    const double start = s.init == InitState::Done ? now : std::max(now, s.initDoneAt);

    auto script = s.scripts.find(unitId);
    if (script != s.scripts.end() && !script->second.empty()) {
        const ScriptedLoad load = script->second.front();
        script->second.pop_front();
        return {load.Outcome, start + std::max(0.0f, load.Latency)};
    }
    const AdKindProfile& profile = ProfileOf(kind);
    // Latency is drawn first, then the error, then the fill; changing this order changes the
    // results of every fixed seed.
    const double latency = LogUniform(profile.MinLatency, profile.MaxLatency);
    if (NextUnit() < profile.InternalErrorRate) return {AdOutcome::InternalError, start + latency};
    const AdOutcome outcome = NextUnit() < profile.FillRate ? AdOutcome::Fill : AdOutcome::NoFill;
    return {outcome, start + latency};
}

void HouseAdServer::Deliver(double dueTime, std::function<void()> action) {
    if (!action) return;
    Repost(State().generation, dueTime, std::make_shared<std::function<void()>>(std::move(action)));
}

void HouseAdServer::BeginInitialize(std::function<void()> completed) {
    ServerState& s = State();
    if (completed) s.initCompleted.push_back(std::move(completed));
    if (s.init == InitState::Done) {
        // The list was emptied when initialisation completed, so it holds at most the callback
        // just added.
        auto callbacks = std::move(s.initCompleted);
        s.initCompleted.clear();
        Deliver(Now(), [callbacks] {
            for (const auto& callback : callbacks) callback();
        });
        return;
    }
    if (s.init == InitState::Running) return;
    s.init = InitState::Running;
    const float lo = s.config.InitMinLatency;
    const float hi = std::max(lo, s.config.InitMaxLatency);
    s.initDoneAt = Now() + lo + (hi - lo) * NextUnit();
    Deliver(s.initDoneAt, [] {
        ServerState& state = State();
        state.init = InitState::Done;
        AdCallLog::Record("MobileAds.OnInitializationComplete");
        // Moved out before the calls, so a callback that calls BeginInitialize again does not
        // alter the list being iterated.
        auto callbacks = std::move(state.initCompleted);
        state.initCompleted.clear();
        for (const auto& callback : callbacks) callback();
    });
}

bool HouseAdServer::IsInitialized() { return State().init == InitState::Done; }

}  // namespace Sdk::Ads
