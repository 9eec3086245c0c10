#include "BaseLib/Framework/App/TrackController.h"

#include "BaseLib/Framework/App/SystemUtility.h"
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
    m_Subscription = Sdk::RemoteSettingsService::Updated.Add([this] { HandleRemoteUpdate(); });
}

// Only tests end the singleton; in the game the subscription lasts for the process.
TrackController::~TrackController() { Sdk::RemoteSettingsService::Updated.Remove(m_Subscription); }

void TrackController::HandleRemoteUpdate() {
    using Sdk::RemoteSettingsService;
    IsFeedbackMailOn = RemoteSettingsService::GetBool(c_Key_IsFeedbackMailOn, c_IsFeedbackMailOn);
    IsRecordLog = RemoteSettingsService::GetBool(c_Key_IsRecordLog, c_IsRecordLog);
    LogLimitVersion = RemoteSettingsService::GetString(c_Key_LogLimitVersion, std::string(c_LogLimitVersion));
}

bool TrackController::NeedTrack() const {
    const std::string version = Engine::AppInfo::GetVersion();
    if (!LogLimitVersion || LogLimitVersion->empty() || version.empty()) return false;
    return !SystemUtility::IsEarlierVersion(version, *LogLimitVersion);
}

void TrackController::ResetForTests() { s_Singleton.reset(); }

}  // namespace Vunel::BaseLib::Framework
