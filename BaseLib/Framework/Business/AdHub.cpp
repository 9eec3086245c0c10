/*
 * Builds ad networks from a list of records, shows their ads and passes their callbacks on as
 * static events. A load request stores its records and starts an asynchronous build at once, or
 * leaves a repeating timer to start it when the network is back. The finished loader then serves
 * the ready checks and show calls. Callbacks update the interstitial rule before listeners hear of
 * them. A generation number ties each build to the hub's lifetime, so a reset makes pending builds
 * drop their result.
 */
#include "BaseLib/Framework/Business/AdHub.h"

#include <exception>

#include "BaseLib/Framework/App/Main.h"
#include "BaseLib/Framework/App/Net.h"
#include "BaseLib/Framework/Business/AdPrivacy.h"
#include "BaseLib/Framework/Business/Ads/Ad.h"
#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Banner.h"
#include "BaseLib/Framework/Business/Ads/AdNetworkLoader.h"
#include "BaseLib/Framework/Business/Ads/AdScheduler.h"
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"
#include "BaseLib/Framework/Business/BannerStop.h"
#include "BaseLib/Framework/Business/InterstitialRule.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/Screen.h"

namespace Vunel::BaseLib::Framework::Business {

namespace {
// Lets the quit hook and RewardClosedHandler look for a hub without creating one, which
// GetSingleton would do.
std::unique_ptr<AdHub>& Slot() {
    static std::unique_ptr<AdHub> s_Singleton;
    return s_Singleton;
}
// Builds started before a reset must not write into the next hub.
std::uint64_t s_Generation = 1;
}  // namespace

AdHub& AdHub::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new AdHub());
    return *slot;
}

// The callbacks are static functions and hold no pointer to the hub, so copies kept by the
// networks stay callable after the hub is gone.
AdHub::AdHub() : m_AdEventParam(std::make_shared<AdEventParam>()) {
    m_AdEventParam->InterstitialOpening = &InterstitialOpeningEventHanlder;
    m_AdEventParam->InterstitialClosed = &InterstitialClosedEventHanlder;
    m_AdEventParam->RewardOpening = &RewardOpeningHandler;
    m_AdEventParam->Rewarded = &RewardEventHanlder;
    m_AdEventParam->RewardClosed = &RewardClosedHandler;
    InterstitialRule::Init();
    // The app's quit hook destroys every ad; with no hub there is nothing to destroy, so the
    // hook never creates one.
    Main::SetDestroyAllAds([] {
        if (auto& hub = Slot()) hub->DestroyAllAds();
    });
}

void AdHub::Load(AdPrivacy* adPrivacy, BannerStop* bannerStop) {
    if (!bannerStop) return;
    ImproveAdNetworkParams(bannerStop);
    if (!bannerStop->AdNetworkParams.empty()) Load(adPrivacy, bannerStop->AdNetworkParams);
}

// The gap is the space between the stop line and the nearer screen edge. With a height of 1920 and
// a minimum banner height of 150, y = 100 is Bottom with gap 100, so banners become state-based. y
// = 1800 is Top with gap 120, also state-based, while y = 300 leaves enough room and is not.
void AdHub::ImproveAdNetworkParams(BannerStop* bannerStop) {
    const float y = bannerStop->GetScreenY();
    Ads::Banner::StopScreenY = y;
    const BannerPosition position = GetBannerPosition(y);
    Ads::Banner::BannerPosition = position;
    const float gap = position == BannerPosition::Bottom ? y : static_cast<float>(Engine::Screen::GetHeight()) - y;
    const auto min = static_cast<float>(MinMobileBannerPixelHeight());
    // Written so that a gap that is not a number also makes banners state-based.
    const bool isStateBased = !(min <= gap);
    auto& banners = Ads::BannerLoader::GetSingleton();
    banners.SetIsStateBased(isStateBased);
    if (isStateBased) banners.SetGameStates(bannerStop->GameStates);
}

void AdHub::Load(AdPrivacy* adPrivacy, std::vector<AdNetworkParam> records) {
    Ads::Ad::Privacy = adPrivacy;
    // The records are kept because a build may start only later, from the retry timer.
    m_AdNetworkParams = std::move(records);
    // An earlier waiting load is cancelled first, so its timer can't start a second build beside
    // this one.
    SceneTimer::Stop(m_LoadTimer);
    m_LoadTimer = nullptr;
    if (Net::IsAvailable()) {
        StartLoadAsync();
        return;
    }
    m_LoadTimer = SceneTimer::Create(c_TryLoadInternal, c_TryLoadInternal, [] { GetSingleton().OnLoadTimerElapsed(); });
}

void AdHub::OnLoadTimerElapsed() {
    // Still offline: the repeating timer stays in place and checks again after the next interval.
    if (!Net::IsAvailable()) return;
    SceneTimer::Stop(m_LoadTimer);
    m_LoadTimer = nullptr;
    StartLoadAsync();
}

void AdHub::StartLoadAsync() {
    if (!m_AdNetworkParams) return;
    // The build gets its own copy of the records and the generation of this moment, so a later
    // Load can replace the member while the build runs.
    Engine::Tasks::Run(LoadAsync(*m_AdNetworkParams, m_AdEventParam, s_Generation));
}

// A static coroutine with parameters taken by value, so nothing it holds across the wait depends
// on the hub still existing.
Engine::Task<void> AdHub::LoadAsync(std::vector<AdNetworkParam> records, std::shared_ptr<AdEventParam> eventParam,
                                    std::uint64_t generation) {
    std::shared_ptr<Ads::AdNetworkLoader> loader;
    try {
        loader = co_await Ads::AdScheduler::CreateAdNetworkLoader(std::move(records), std::move(eventParam));
    } catch (const std::exception&) {
        // A failed build keeps the loader of the previous one; nothing is reported.
        co_return;
    }
    // A build started in generation 1 finds 2 after a reset and stops here. The check must precede
    // GetSingleton, which would otherwise create a new hub just to receive the old result.
    if (generation != s_Generation) co_return;
    AdHub& hub = GetSingleton();
    // A build that ends without an exception replaces the previous loader even when its result is
    // null; the ready checks then answer false.
    hub.m_AdNetworkLoader = loader;
    if (loader) loader->Load();
}

// Readiness is required in both cases; isUnconditional skips only the InterstitialRule check.
bool AdHub::CanInterstitialShow(bool isUnconditional) {
    if (!m_AdNetworkLoader || !m_AdNetworkLoader->IsInterstitialReady()) return false;
    if (isUnconditional) return true;
    return InterstitialRule::CanShow();
}

bool AdHub::ShowInterstitial(bool isUnconditional) {
    if (!CanInterstitialShow(isUnconditional)) return false;
    // The check above has already established that a loader exists.
    return m_AdNetworkLoader->ShowInterstitial();
}

bool AdHub::IsRewardReady() const { return m_AdNetworkLoader && m_AdNetworkLoader->IsRewardReady(); }

bool AdHub::ShowReward(Engine::Object* requester) {
    if (!IsRewardReady()) return false;
    const bool shown = m_AdNetworkLoader->ShowReward();
    // A refused show leaves the remembered requester alone, since it may belong to an ad still on
    // screen. A successful show without a requester clears it, so IsRewardFor is then false for
    // everyone.
    if (shown) {
        m_RewardRequester = Engine::Ref<Engine::Object>(requester);
        m_HasRewardRequester = requester != nullptr;
    }
    return shown;
}

bool AdHub::IsRewardFor(const Engine::Object* requester) const {
    return requester && m_HasRewardRequester && m_RewardRequester.Get() == requester;
}

void AdHub::DestroyAllAds() {
    // The loader itself stays in place; only its ads are destroyed.
    if (m_AdNetworkLoader) m_AdNetworkLoader->DestroyAllAds();
}

bool AdHub::IsInterstitialReady() const { return m_AdNetworkLoader && m_AdNetworkLoader->IsInterstitialReady(); }
bool AdHub::IsInterstitialOrRewardLoaded() const { return IsInterstitialReady() || IsRewardReady(); }

std::uint32_t AdHub::MinMobileBannerPixelHeight() { return Ads::AdMob::Banner::GetMinMobilPixelHeight(); }
std::uint32_t AdHub::MaxMobileBannerPixelHeight() { return Ads::AdMob::Banner::GetMaxMobilPixelHeight(); }

BannerPosition AdHub::GetBannerPosition(float stopScreenY) {
    // The half is an integer division: a height of 1081 gives 540, so y = 539 is Bottom and y =
    // 540 is already Top.
    return stopScreenY < static_cast<float>(Engine::Screen::GetHeight() / 2) ? BannerPosition::Bottom : BannerPosition::Top;
}

bool AdHub::IsInUpper(float stopScreenY) { return GetBannerPosition(stopScreenY) == BannerPosition::Top; }

void AdHub::InterstitialOpeningEventHanlder() {
    // Counted before the event is raised, so listeners that query the rule see this ad included.
    InterstitialRule::UpdateShowCount();
    InterstitilaOpening.Raise();
}

void AdHub::InterstitialClosedEventHanlder() {
    InterstitialRule::Reset();
    InterstitilaClosed.Raise();
}

void AdHub::RewardOpeningHandler() { RewardOpening.Raise(); }

// The requester is still remembered here, so listeners can test IsRewardFor before they pay out.
void AdHub::RewardEventHanlder(std::uint32_t amount) { Rewarded.Raise(amount); }

void AdHub::RewardClosedHandler() {
    InterstitialRule::Reset();
    // Raised before the requester is cleared, because listeners of this event also rely on
    // IsRewardFor.
    RewardClosed.Raise();
    // The ad is over: its requester is forgotten, so a later pay-out cannot be taken for it.
    if (auto& slot = Slot()) {
        slot->m_RewardRequester = nullptr;
        slot->m_HasRewardRequester = false;
    }
}

const Engine::StateReset AdHub::s_Reset{Engine::ResetStage::Framework, &AdHub::ResetState};

void AdHub::ResetState() {
    // Raised first, so every build already under way carries an outdated generation.
    ++s_Generation;
    Slot().reset();
    // The events are static and outlive the hub, so their handlers must be removed separately.
    // Rewarded carries an amount and has another type, which keeps it out of this loop.
    for (auto* e : {&InterstitilaOpening, &InterstitilaClosed, &RewardOpening, &RewardClosed}) e->Clear();
    Rewarded.Clear();
    Ads::Banner::StopScreenY = 0.0f;
    Ads::Banner::BannerPosition = BannerPosition::None;
    Ads::Ad::Privacy = nullptr;
}

}  // namespace Vunel::BaseLib::Framework::Business
