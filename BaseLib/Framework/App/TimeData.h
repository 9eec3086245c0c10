#pragma once

#include <string>

#include "BaseLib/Framework/App/DataBase.h"
#include "Engine/Serialization/DotNetTime.h"

namespace Vunel::BaseLib::Framework {

// The time record "Time.dat": installation, this run's start, the first start of the most recent
// day, and the time played that day and in total, counted from a resume (ContinueApp) to the
// next pause (PauseApp). Every time is local wall-clock time (Engine::WallClock). Play time is
// counted only while the app runs in this process: a pause before this run's first resume, or a
// second pause without a resume between, adds nothing. Frame-loop thread only.
class TimeData final : public DataBase {
public:
    using DateTime = Engine::Serialization::DateTime;
    using TimeSpan = Engine::Serialization::TimeSpan;

    static constexpr const char* sr_DataFileName = "Time.dat";

    // The first call loads the file (or creates the record, which saves its installation time)
    // and stamps this run's start, then saves.
    static TimeData& GetSingleton();

    // Pause time = now, the interval since the resume added to the durations, then save.
    void PauseApp();
    // Resume time = now; saved with the next save.
    void ContinueApp();
    // The device clock went back between starts: this start is earlier than the day's first.
    bool IsUserCheat() const;
    // Today's and the total play time, the running interval included.
    TimeSpan GetTodayDuartion() const;
    TimeSpan GetTotalDuattion() const;

    DateTime GetInstallation() const { return m_Installation; }
    DateTime GetFirstStartupToday() const { return m_FirstStartupToday; }
    DateTime GetStartup() const { return m_Startup; }
    DateTime GetStartupDate() const { return m_StartupDate; }
    TimeSpan GetGameDuration() const { return m_GameDuration; }
    DateTime GetAppContinue() const { return m_AppContinue; }
    DateTime GetAppPause() const { return m_AppPause; }

    Engine::Serialization::ObjectGraph ToGraph() const override;

private:
    explicit TimeData(std::string fileName) : DataBase(std::move(fileName)) {}
    static TimeData* LoadOrCreate();
    void MapFrom(const Engine::Serialization::ClassView& root);

    void SetInstallation(DateTime value);
    void SetStartup(DateTime value);
    void SetAppPause(DateTime value);
    void SetGameDuration(TimeSpan value);
    TimeSpan RunningInterval() const;

    DateTime m_Installation;
    DateTime m_FirstStartupToday;
    DateTime m_StartupDate;
    DateTime m_Startup;
    TimeSpan m_GameDuration;
    TimeSpan m_TodayDuration;
    TimeSpan m_TotalDuration;
    DateTime m_AppContinue;
    DateTime m_AppPause;
    // Not stored: a resume happened in this process and no pause since.
    bool m_Running = false;
};

}  // namespace Vunel::BaseLib::Framework
