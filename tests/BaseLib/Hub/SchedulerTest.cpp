/*
 * Sends five progression events through Scheduler, two start and three complete, then reads back
 * the SDK's recent events to see which two were accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseLib/Hub/Analytics/Scheduler.h"
#include "Sdk/Analytics/Analytics.h"

namespace {

using Vunel::BaseLib::Hub::Analytics::Scheduler;
using Status = Sdk::ProgressionStatus;

struct SchedulerTest : ::testing::Test {};

TEST_F(SchedulerTest, ProgressionEventsNeedThreeNamesAndADefinedStatus) {
    Scheduler::InitAnalytics();
    EXPECT_TRUE(Sdk::Analytics::IsInitialized());

    Scheduler::SendStartProgressionEvent("Phase1", "Level3", "World_0");
    // The blank name here, the Undefined status and the empty first name each cost one event, so
    // of five calls the first and third remain.
    Scheduler::SendStartProgressionEvent("Phase1", " ", "World_0");
    Scheduler::SendCompleteProgressionEvent("Phase1", "Level3", 40, Status::Fail, "World_0");
    Scheduler::SendCompleteProgressionEvent("Phase1", "Level3", 40, Status::Undefined, "World_0");
    Scheduler::SendCompleteProgressionEvent("", "Level3", 40, Status::Complete, "World_0");

    const auto events = Sdk::Analytics::GetRecentEvents();
    ASSERT_EQ(events.size(), 2u);
    // The names come out in reverse of the argument order: Phase1, Level3, World_0 go in, and
    // World_0, Level3, Phase1 are recorded.
    EXPECT_NE(events[0].find(R"("status":"Start","progression":["World_0","Level3","Phase1"])"), std::string::npos)
        << events[0];
    EXPECT_NE(events[1].find(R"("status":"Fail","progression":["World_0","Level3","Phase1"],"score":40)"),
              std::string::npos)
        << events[1];
}

}  // namespace
