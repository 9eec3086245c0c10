#pragma once

#include "BaseLib/Framework/App/RemoteSetting.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework::Business {

// How often interstitials may show, tuned remotely: the first after F seconds, then every I
// seconds, growing by S per show once more than B have opened, at most M (defaults 3, 60, 30,
// 10, 60: waits of 60, 30, 30, 30, 40, 50, 60, 60 s). Each wait counts scaled game time from the
// hub's creation or from the last close of an interstitial or rewarded ad. Process-wide state;
// frame-loop thread only.
class InterstitialRule {
public:
    static void Init();
    static void UpdateShowCount();
    static void Reset();
    static float GetInterval();
    // Strictly more than the interval has passed. A true answer ends the first-show wait, also
    // when no interstitial is shown afterwards.
    static bool CanShow();

    static int GetShowCount() { return s_ShowCount; }
    static bool IsFirstShow() { return s_IsFirstShow; }
    static const RemoteSettingPtr<int>& GetBasisFrequencySetting() { return s_BasisFrequencySetting; }
    static const RemoteSettingPtr<float>& GetFirstIntervalSetting() { return s_FirstIntervalSetting; }
    static const RemoteSettingPtr<float>& GetIntervalSetting() { return s_IntervalSetting; }
    static const RemoteSettingPtr<float>& GetIntervalIncreaseStepSetting() { return s_IntervalIncreaseStepSetting; }
    static const RemoteSettingPtr<float>& GetIntervalMaxSetting() { return s_IntervalMaxSetting; }

private:
    // No show yet, every setting at its default.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static float Now();

    static inline float s_ShowTime = 0.0f;
    static inline bool s_IsFirstShow = true;
    static inline int s_ShowCount = 0;
    static inline RemoteSettingPtr<int> s_BasisFrequencySetting = MakeRemoteSetting<int>("AdsInterstitialBasisFrequency", 3);
    static inline RemoteSettingPtr<float> s_FirstIntervalSetting =
        MakeRemoteSetting<float>("AdsFirstInterstitialInterval", 60.0f);
    static inline RemoteSettingPtr<float> s_IntervalSetting = MakeRemoteSetting<float>("AdsInterstitialInterval", 30.0f);
    static inline RemoteSettingPtr<float> s_IntervalIncreaseStepSetting =
        MakeRemoteSetting<float>("AdsInterstitialIntervalIncreaseStep", 10.0f);
    static inline RemoteSettingPtr<float> s_IntervalMaxSetting =
        MakeRemoteSetting<float>("AdsInterstitialIntervalMax", 60.0f);
};

}  // namespace Vunel::BaseLib::Framework::Business
