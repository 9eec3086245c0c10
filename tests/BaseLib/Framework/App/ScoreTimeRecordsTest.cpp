// Behaviour of the score, time and reward records and of the throttled save, on a manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Time.h"
#include "Engine/Core/StateReset.h"
#include "RecordTestSupport.h"

using namespace Vunel::BaseLib::Framework;
using namespace RecordTest;
using Engine::Serialization::TimeSpan;

namespace {

using ScoreRecords = RecordFixture;

TEST_F(ScoreRecords, ValueBestAndNewBestFollowEachUpdate) {
    struct Step {
        int32_t Score;
        bool Accumulate;
        int32_t Value, Best;
        bool NewBest;
    };
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"set, accumulate, set lower", {{5, false, 5, 5, true}, {3, true, 8, 8, true}, {2, false, 2, 8, false}}},
        {"negative first score", {{-4, false, -4, 0, false}, {0, true, -4, 0, false}}},
        {"accumulate onto a missing entry", {{6, true, 6, 6, true}, {6, false, 6, 6, false}}},
    };
    for (const auto& [name, steps] : cases) {
        Restart();
        ScoreData& scores = ScoreData::GetSingleton();
        const EnumKey key = BoxEnum(ScoreKey::Score);
        for (const Step& s : steps) {
            scores.Update(key, s.Score, s.Accumulate);
            EXPECT_EQ(scores.GetScore(key), s.Value) << name;
            EXPECT_EQ(scores.GetBest(key), s.Best) << name;
            EXPECT_EQ(scores.IsNewBest(key), s.NewBest) << name;
        }
    }
    // Keys of another enum type with the same value are other keys; a null key changes nothing.
    ScoreData& scores = ScoreData::GetSingleton();
    scores.Update(EnumKey{"Other.Key", 3}, 1, false);
    scores.Update(std::nullopt, 1, false);
    EXPECT_EQ(scores.GetScores().size(), 2u);
    EXPECT_EQ(scores.GetScore(EnumKey{"Other.Key", 3}), 1);
    EXPECT_EQ(scores.GetScore(BoxEnum(ScoreKey::Count)), 0);
    EXPECT_EQ(scores.Find(std::nullopt), nullptr);
}

TEST_F(ScoreRecords, ResetKeepsBestsAndPublishes) {
    struct Counter : Vunel::BaseLib::Common::IObserver<ScoreInfo> {
        int Next = 0, Completed = 0;
        void OnNext(ScoreInfo*) override { ++Next; }
        void OnError(std::exception_ptr) override {}
        void OnCompleted() override { ++Completed; }
    } counter;
    ScoreInfo& info = ScoreInfo::GetSingleton();
    info.Subscribe(&counter);  // delivers the current value once
    info.UpdateScore(BoxEnum(ScoreKey::Score), 9, false);
    EXPECT_EQ(info.GetUpdatedKey(), BoxEnum(ScoreKey::Score));
    info.Reset();
    EXPECT_FALSE(info.GetUpdatedKey());
    EXPECT_EQ(ScoreData::GetSingleton().GetScore(BoxEnum(ScoreKey::Score)), 0);
    EXPECT_EQ(ScoreData::GetSingleton().GetBest(BoxEnum(ScoreKey::Score)), 9);
    EXPECT_EQ(counter.Next, 3);
    EXPECT_EQ(counter.Completed, 2);

    // The unit-and-count form: nothing for a zero factor, the product otherwise.
    EXPECT_EQ(info.UpdateScore(BoxEnum(ScoreKey::Count), uint32_t{0}, uint32_t{4}), 0);
    EXPECT_EQ(counter.Next, 3);
    EXPECT_EQ(info.UpdateScore(BoxEnum(ScoreKey::Count), uint32_t{3}, uint32_t{4}), 12);
    EXPECT_EQ(info.UpdateScore(BoxEnum(ScoreKey::Count), uint32_t{3}, uint32_t{4}), 12);
    EXPECT_EQ(ScoreData::GetSingleton().GetScore(BoxEnum(ScoreKey::Count)), 24);
    EXPECT_EQ(counter.Next, 5);
    EXPECT_EQ(info.UpdateScore(BoxEnum(ScoreKey::Count), uint32_t{0x80000000u}, uint32_t{3}), INT32_MIN);
    info.Unsubscribe();
}

using TimeRecords = RecordFixture;

TEST_F(TimeRecords, StartsStampTheDayAndItsFirstStart) {
    const auto local = NrbfTest::Local;
    // First start at 09:00.
    SetLocalTime(2024, 3, 10, 9, 0, 0);
    TimeData* t = &TimeData::GetSingleton();
    EXPECT_EQ(t->GetInstallation(), local(2024, 3, 10, 9, 0, 0));
    EXPECT_EQ(t->GetFirstStartupToday(), local(2024, 3, 10, 9, 0, 0));
    EXPECT_EQ(t->GetStartupDate(), local(2024, 3, 10, 0, 0, 0));
    EXPECT_EQ(t->GetStartupDate().Kind, Engine::Serialization::DateTimeKind::Local);
    // Resume 10:00, pause 10:20: 20 minutes played.
    SetLocalTime(2024, 3, 10, 10, 0, 0);
    t->ContinueApp();
    SetLocalTime(2024, 3, 10, 10, 20, 0);
    t->PauseApp();
    EXPECT_EQ(t->GetTodayDuartion(), TimeSpan::FromSeconds(20 * 60));
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan::FromSeconds(20 * 60));

    // Second start the same day at 15:00: the day's first start and play time stay.
    SetLocalTime(2024, 3, 10, 15, 0, 0);
    Restart();
    t = &TimeData::GetSingleton();
    EXPECT_EQ(t->GetInstallation(), local(2024, 3, 10, 9, 0, 0));
    EXPECT_EQ(t->GetFirstStartupToday(), local(2024, 3, 10, 9, 0, 0));
    EXPECT_EQ(t->GetStartup(), local(2024, 3, 10, 15, 0, 0));
    EXPECT_EQ(t->GetTodayDuartion(), TimeSpan::FromSeconds(20 * 60));
    EXPECT_FALSE(t->IsUserCheat());

    // The next day: today's play time restarts, the day's first start moves, the total stays.
    SetLocalTime(2024, 3, 11, 0, 30, 0);
    Restart();
    t = &TimeData::GetSingleton();
    EXPECT_EQ(t->GetFirstStartupToday(), local(2024, 3, 11, 0, 30, 0));
    EXPECT_EQ(t->GetStartupDate(), local(2024, 3, 11, 0, 0, 0));
    EXPECT_EQ(t->GetTodayDuartion(), TimeSpan{});
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan::FromSeconds(20 * 60));

    // The clock set back to the day before: a start earlier than the day's first.
    SetLocalTime(2024, 3, 10, 23, 0, 0);
    Restart();
    EXPECT_TRUE(TimeData::GetSingleton().IsUserCheat());
}

// Play time counts from a resume of this run only: never from the zero date of a new record,
// never from a resume of an earlier run, never twice for one interval.
TEST_F(TimeRecords, PausesWithoutAResumeAddNothing) {
    TimeData* t = &TimeData::GetSingleton();
    SetLocalTime(2024, 3, 10, 9, 5, 0);
    t->PauseApp();
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan{});

    t->ContinueApp();
    SetLocalTime(2024, 3, 10, 9, 10, 0);
    EXPECT_EQ(t->GetTodayDuartion(), TimeSpan::FromSeconds(5 * 60)) << "the running interval counts while resumed";
    t->PauseApp();
    SetLocalTime(2024, 3, 10, 9, 30, 0);
    t->PauseApp();
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan::FromSeconds(5 * 60));

    // A pause earlier than the resume (clock set back) adds nothing.
    t->ContinueApp();
    SetLocalTime(2024, 3, 10, 9, 20, 0);
    t->PauseApp();
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan::FromSeconds(5 * 60));

    // Next run: a pause before its first resume does not measure from the stored resume.
    t->ContinueApp();
    Restart();
    SetLocalTime(2024, 3, 10, 11, 0, 0);
    t = &TimeData::GetSingleton();
    t->PauseApp();
    EXPECT_EQ(t->GetTotalDuattion(), TimeSpan::FromSeconds(5 * 60));
}

using RewardRecords = RecordFixture;

TEST_F(RewardRecords, RewardedTodayMeansTheSameLocalDate) {
    struct Case {
        int GrantDay, GrantHour, GrantMinute;
        bool Today;
    };
    // Today is 2024-03-10 local; local time is UTC+1, so 00:01 local is still the 9th in UTC.
    for (const Case& c : {Case{10, 0, 1, true}, Case{9, 23, 59, false}, Case{10, 23, 59, true}}) {
        Restart();
        SetLocalTime(2024, 3, c.GrantDay, c.GrantHour, c.GrantMinute, 0);
        GameRewardData::GetSingleton().Reward("daily");
        SetLocalTime(2024, 3, 10, 12, 0, 0);
        EXPECT_EQ(GameRewardData::GetSingleton().IsRewardedToday("daily"), c.Today) << c.GrantDay << " " << c.GrantHour;
        EXPECT_FALSE(GameRewardData::GetSingleton().IsRewardedToday("weekly"));
        EXPECT_FALSE(GameRewardData::GetSingleton().IsRewardedToday("  "));
    }
    Restart();
    EXPECT_TRUE(GameRewardData::GetSingleton().IsRewardedToday("daily"));
}

TEST(SerializeInterval, CanSerializeFollowsTheScaledClock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float Clock, Interval, Last;
        bool Allowed;
        float LastAfter;
    };
    const Case cases[] = {
        {11, 2, 10, false, 10},     {12.5f, 2, 10, true, 12.5f}, {12.5f, 2, 20, true, 12.5f},  // a reset clock
        {12.5f, -1, 10, false, 10}, {12.5f, 2, -1, false, -1},   {12.5f, nan, 10, false, 10},
        {12, 2, 10, false, 10},  // exactly the interval
    };
    for (const Case& c : cases) {
        Engine::ResetProcessState();
        Engine::Time::SetMaximumDeltaTime(100);
        Engine::Time::BeginFrame(c.Clock);
        float last = c.Last;
        EXPECT_EQ(SerializeHelper::CanSerialize(c.Interval, last), c.Allowed) << c.Clock << " " << c.Last;
        EXPECT_EQ(last, c.LastAfter) << c.Clock << " " << c.Last;
    }
    float last = nan;
    EXPECT_FALSE(SerializeHelper::CanSerialize(2, last));
}

}  // namespace
