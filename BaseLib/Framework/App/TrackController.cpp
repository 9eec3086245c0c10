/*
 * Holds the recording switches in a single instance that starts with built-in defaults and
 * rewrites all three whenever the remote settings report an update. Callers read the switches
 * directly, while NeedTrack compares the app version with the current limit on each call. A reset
 * unsubscribes and drops the instance, and the next access builds a new one with defaults.
 */
#include "BaseLib/Framework/App/TrackController.h"

#include "BaseLib/Framework/App/SystemUtility.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/AppInfo.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace Vunel::BaseLib::Framework {

TrackController& TrackController::GetSingleton() {
    Init();
    return *s_Singleton;
}

void TrackController::Init() {
    if (s_Singleton) return;
    s_Singleton.reset(new TrackController());
    s_Singleton->IsFeedbackMailOn = c_IsFeedbackMailOn;
    s_Singleton->IsRecordLog = c_IsRecordLog;
    s_Singleton->LogLimitVersion = std::string(c_LogLimitVersion);
}

TrackController::TrackController() {
    // The callback captures this, so the subscription must be removed before the instance is
    // destroyed, as ResetState does.
    m_Subscription = Sdk::RemoteSettingsService::Updated.Add([this] { HandleRemoteUpdate(); });
}

// Nothing to undo: the subscription lasts for the process, and at exit the service's event may
// already be gone (static destruction order across files is unspecified).
TrackController::~TrackController() = default;

void TrackController::HandleRemoteUpdate() {
    using Sdk::RemoteSettingsService;
    // The fallback passed to each read is the built-in default, not the value left by an earlier
    // update.
    IsFeedbackMailOn = RemoteSettingsService::GetBool(c_Key_IsFeedbackMailOn, c_IsFeedbackMailOn);
    IsRecordLog = RemoteSettingsService::GetBool(c_Key_IsRecordLog, c_IsRecordLog);
    LogLimitVersion = RemoteSettingsService::GetString(c_Key_LogLimitVersion, std::string(c_LogLimitVersion));
}

bool TrackController::NeedTrack() const {
    const std::string version = Engine::AppInfo::GetVersion();
    if (!LogLimitVersion || LogLimitVersion->empty() || version.empty()) return false;
    // With the limit "1.0", version "1.2" is tracked and so is "1.0" itself. A version without a
    // dot, such as "2", counts as earlier and is not tracked.
    return !SystemUtility::IsEarlierVersion(version, *LogLimitVersion);
}

const Engine::StateReset TrackController::s_Reset{Engine::ResetStage::Framework, &TrackController::ResetState};

void TrackController::ResetState() {
    if (s_Singleton) Sdk::RemoteSettingsService::Updated.Remove(s_Singleton->m_Subscription);
    s_Singleton.reset();
}

}  // namespace Vunel::BaseLib::Framework
