#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// The switches of engine-message recording, which the remote-settings service may change at run
// time: whether engine messages are recorded at all, the lowest app version that records them,
// and a feedback-mail switch that nothing reads. They hold their defaults until the service's
// first update, which can come after the first engine messages. Frame-loop thread only.
//
//   if (TrackController::GetSingleton().IsRecordLog && TrackController::GetSingleton().NeedTrack()) ...
class TrackController {
public:
    static constexpr const char* c_Key_IsFeedbackMailOn = "IsFeedbackMailOn";
    static constexpr const char* c_Key_IsRecordLog = "IsRecordLog";
    static constexpr const char* c_Key_LogLimitVersion = "LogLimitVersion";
    static constexpr bool c_IsFeedbackMailOn = false;
    static constexpr bool c_IsRecordLog = true;
    static constexpr const char* c_LogLimitVersion = "1.0";

    // Created by Init on first use.
    static TrackController& GetSingleton();
    // Creates the singleton with the default switches, listening to the service's updates for
    // the rest of the process. Nothing when it exists.
    static void Init();

    // Whether this app version records engine messages: false when the limit or the app version
    // is empty, else the app version is not earlier than the limit (by whole-text order).
    bool NeedTrack() const;

    bool IsFeedbackMailOn = c_IsFeedbackMailOn;
    bool IsRecordLog = c_IsRecordLog;
    std::optional<std::string> LogLimitVersion = std::string(c_LogLimitVersion);

    TrackController(const TrackController&) = delete;
    TrackController& operator=(const TrackController&) = delete;
    ~TrackController();

private:
    // No singleton, and its subscription gone with it.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    TrackController();
    void HandleRemoteUpdate();

    Engine::EventToken m_Subscription;
    static inline std::unique_ptr<TrackController> s_Singleton;
};

}  // namespace Vunel::BaseLib::Framework
