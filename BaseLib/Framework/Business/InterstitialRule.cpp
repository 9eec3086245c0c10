/*
 * Decides by elapsed time whether an interstitial may show. Init starts the clock and registers
 * the settings, and CanShow compares the time since s_ShowTime with GetInterval. The class neither
 * counts shows nor restarts the clock by itself: its user must call UpdateShowCount and Reset.
 */
#include "BaseLib/Framework/Business/InterstitialRule.h"

#include <array>
#include <span>

#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"

namespace Vunel::BaseLib::Framework::Business {

float InterstitialRule::Now() { return Engine::Time::GetTime(); }

void InterstitialRule::Init() {
    s_ShowTime = Now();
    auto& client = RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
    // Receive takes settings of one value type at a time, so the int and the floats go in separate
    // calls.
    const std::array<RemoteSettingPtr<int>, 1> ints{s_BasisFrequencySetting};
    const std::array<RemoteSettingPtr<float>, 4> floats{s_FirstIntervalSetting, s_IntervalSetting,
                                                        s_IntervalIncreaseStepSetting, s_IntervalMaxSetting};
    client.Receive(std::span<const RemoteSettingPtr<int>>(ints));
    client.Receive(std::span<const RemoteSettingPtr<float>>(floats));
}

void InterstitialRule::UpdateShowCount() { ++s_ShowCount; }

void InterstitialRule::Reset() { s_ShowTime = Now(); }

float InterstitialRule::GetInterval() {
    if (s_IsFirstShow) return s_FirstIntervalSetting->GetRemote();
    const int basis = s_BasisFrequencySetting->GetRemote();
    const float interval = s_IntervalSetting->GetRemote();
    // With the defaults, a count of 3 gives 30, 4 gives 30 + 10 * 1 = 40, and 7 gives 70, cut to
    // 60. The maximum limits only the grown value, not the plain interval.
    if (s_ShowCount > basis) {
        const float grown = interval + s_IntervalIncreaseStepSetting->GetRemote() * static_cast<float>(s_ShowCount - basis);
        const float maximum = s_IntervalMaxSetting->GetRemote();
        return grown > maximum ? maximum : grown;
    }
    return interval;
}

bool InterstitialRule::CanShow() {
    const bool can = GetInterval() < Now() - s_ShowTime;
    // The interval was read before the flag falls, so this answer used the first wait. The next
    // call uses the normal interval, even if the clock was not restarted.
    if (can) s_IsFirstShow = false;
    return can;
}

const Engine::StateReset InterstitialRule::s_Reset{Engine::ResetStage::Framework, &InterstitialRule::ResetState};

void InterstitialRule::ResetState() {
    s_ShowTime = 0.0f;
    s_IsFirstShow = true;
    s_ShowCount = 0;
    // The setting objects stay and only their values go back, so pointers handed out earlier still
    // refer to the live settings.
    for (auto* s : {&s_BasisFrequencySetting}) (*s)->SetRemote((*s)->GetDefault());
    for (auto* s : {&s_FirstIntervalSetting, &s_IntervalSetting, &s_IntervalIncreaseStepSetting, &s_IntervalMaxSetting})
        (*s)->SetRemote((*s)->GetDefault());
}

}  // namespace Vunel::BaseLib::Framework::Business
