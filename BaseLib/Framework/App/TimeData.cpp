/*
 * Keeps the play-time record as one object that is loaded or created on first access and written
 * back on each start and pause. A start stamps the current time and begins a new day's count when
 * the date has changed. ContinueApp then opens an interval and PauseApp closes it into the day and
 * total durations, while the two play-time getters add the still open interval without storing it.
 * The running flag links these steps and is not saved, so an interval can't span two processes.
 */
#include "BaseLib/Framework/App/TimeData.h"

#include <memory>

#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;

namespace {
std::unique_ptr<TimeData>& Slot() {
    static std::unique_ptr<TimeData> s_Singleton;
    return s_Singleton;
}
// After a reset the next GetSingleton loads the record again and stamps a new start.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
}  // namespace

TimeData& TimeData::GetSingleton() {
    auto& slot = Slot();
    if (!slot) {
        // The slot owns the record before the start is stamped, so the save inside SetStartup runs
        // on an object that is already held.
        slot.reset(LoadOrCreate());
        slot->SetStartup(Now());
    }
    return *slot;
}

// Returns an owning pointer that the caller must take over. Both paths give the record the guard
// passed to LoadRoot.
TimeData* TimeData::LoadOrCreate() {
    auto loaded = std::unique_ptr<TimeData>(new TimeData(sr_DataFileName));
    std::shared_ptr<RecordFileGuard> guard;
    if (LoadRoot(sr_DataFileName, "TimeData", guard,
                 [&](const ClassView& root, LoadNotes&) { loaded->MapFrom(root); })) {
        loaded->SetFileGuard(std::move(guard));
        return loaded.release();
    }
    // A fresh object is used instead of the loaded one, so values mapped before a failed load
    // can't leak into the new record.
    auto* created = new TimeData(sr_DataFileName);
    created->SetFileGuard(std::move(guard));  // before the creation's save
    created->SetInstallation(Now());
    return created;
}

// The keys mix names with and without "m_" and must match those in ToGraph exactly, or saved
// values are not found again.
void TimeData::MapFrom(const ClassView& root) {
    m_Installation = root.Get("m_Installation").AsDateTime();
    m_FirstStartupToday = root.Get("FirstStartupToday").AsDateTime();
    m_StartupDate = root.Get("StartupDate").AsDateTime();
    m_Startup = root.Get("m_Startup").AsDateTime();
    m_GameDuration = root.Get("m_GameDuration").AsTimeSpan();
    m_TodayDuration = root.Get("TodayDuration").AsTimeSpan();
    m_TotalDuration = root.Get("TotalDuration").AsTimeSpan();
    m_AppContinue = root.Get("AppContinue").AsDateTime();
    m_AppPause = root.Get("m_AppPause").AsDateTime();
}

void TimeData::SetInstallation(DateTime value) {
    m_Installation = value;
    Save();
}

// Example: a record last started on day 1 with 40 minutes played is started on day 2 at 09:00. The
// date differs, so today's duration becomes zero and the first start becomes day 2, 09:00. Another
// start that day at 15:00 changes neither.
void TimeData::SetStartup(DateTime value) {
    m_Startup = value;
    if (value.Date() != m_StartupDate) {
        m_StartupDate = value.Date();
        m_TodayDuration = TimeSpan{};
    }
    // Only a later date replaces the first start. When the clock goes back a day the later value
    // stays, which is what IsUserCheat compares against.
    if (value.Date() > m_FirstStartupToday.Date()) m_FirstStartupToday = value;
    Save();
}

void TimeData::PauseApp() {
    // Must come before the flag is cleared, because SetAppPause counts the interval only while
    // m_Running is true.
    SetAppPause(Now());
    m_Running = false;
    Save();
}

void TimeData::SetAppPause(DateTime value) {
    m_AppPause = value;
    // Only an interval that began with a resume of this run counts: a fresh record's resume time
    // is the zero date, and an older run's resume would count the time the app was closed.
    if (m_Running && value >= m_AppContinue) SetGameDuration(value - m_AppContinue);
}

// A resume at 10:00 and a pause at 10:25 add 25 minutes to both sums. A zero interval is kept as
// the last duration but adds nothing.
void TimeData::SetGameDuration(TimeSpan value) {
    m_GameDuration = value;
    if (value > TimeSpan{}) {
        m_TodayDuration = m_TodayDuration + value;
        m_TotalDuration = m_TotalDuration + value;
    }
}

void TimeData::ContinueApp() {
    m_AppContinue = Now();
    m_Running = true;
}

bool TimeData::IsUserCheat() const { return m_Startup < m_FirstStartupToday; }

// Zero while paused, and also when the clock has moved behind the resume time, so the getters
// never report less than the stored durations.
TimeSpan TimeData::RunningInterval() const {
    if (!m_Running) return TimeSpan{};
    const TimeSpan running = Now() - m_AppContinue;
    return running > TimeSpan{} ? running : TimeSpan{};
}

TimeSpan TimeData::GetTodayDuartion() const { return m_TodayDuration + RunningInterval(); }
TimeSpan TimeData::GetTotalDuattion() const { return m_TotalDuration + RunningInterval(); }

ObjectGraph TimeData::ToGraph() const {
    const MemberType dt = MemberType::Of(PrimitiveType::DateTime);
    const MemberType ts = MemberType::Of(PrimitiveType::TimeSpan);
    // Names, types and the values passed to AddRoot are matched by position, so a new field needs
    // an entry at the same place in all three lists.
    static const auto s_Info = RootInfo("TimeData",
                                        {"m_Installation", "FirstStartupToday", "StartupDate", "m_Startup",
                                         "m_GameDuration", "TodayDuration", "TotalDuration", "AppContinue", "m_AppPause"},
                                        {dt, dt, dt, dt, ts, ts, ts, dt, dt});
    ObjectGraph g;
    AddRoot(g, s_Info,
            {Value::Of(m_Installation), Value::Of(m_FirstStartupToday), Value::Of(m_StartupDate), Value::Of(m_Startup),
             Value::Of(m_GameDuration), Value::Of(m_TodayDuration), Value::Of(m_TotalDuration), Value::Of(m_AppContinue),
             Value::Of(m_AppPause)});
    return g;
}

}  // namespace Vunel::BaseLib::Framework
