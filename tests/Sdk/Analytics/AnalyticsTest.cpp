/*
 * Checks the events file that Analytics writes, one JSON object per line: string quoting, event
 * fields, and whole lines under concurrent writers or a failing disk. Tests that add events first
 * point Analytics at their own temporary directory, then read the file back and parse its lines.
 * Analytics, the wall clock and the write hook are process-wide, so the order of setting up,
 * writing and resetting matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Resources/Json.h"
#include "Sdk/Analytics/Analytics.h"

namespace {

using Sdk::Analytics;
using Engine::JsonValue;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::LogStream::SetEchoToStderr(false);
        // The test name keeps tests that run side by side in separate directories.
        m_Dir = std::filesystem::temp_directory_path() /
                ("fuserelay-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left, since old lines would upset
        // the counts.
        std::filesystem::remove_all(m_Dir);
    }
    void TearDown() override {
        Engine::ResetProcessState();  // closes the events file before its directory goes
        std::filesystem::remove_all(m_Dir);
    }
    // Reads what is on disk while Analytics still has the file open, so a line counts only once it
    // has been written out. A last line without a newline is returned as well.
    std::vector<std::string> FileLines() const {
        std::ifstream in(Analytics::GetEventsFile(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // SetUp leaves it absent; Analytics creates its directory when needed.
    std::filesystem::path m_Dir;
};

TEST_F(AnalyticsTest, QuotesEveryStringAsValidJson) {
    // Valid UTF-8 passes unchanged, while each byte that is not part of a valid sequence becomes
    // U+FFFD (EF BF BD): the cut two-byte tail and the overlong pair each give two. The explicit
    // length 5 keeps the text after the embedded NUL, where a plain literal would end.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5\""},
        {"bad \xFF end", "\"bad \xEF\xBF\xBD end\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Analytics::JsonQuote(c.in), c.out);
        // The exact text is compared above; this also makes sure that a JSON parser accepts it.
        EXPECT_TRUE(JsonValue::Parse(Analytics::JsonQuote(c.in))) << c.out;
    }
}

TEST_F(AnalyticsTest, EventsCarryLocalTimeAndTheirFields) {
    using namespace std::chrono;
    Engine::ManualWallClock clock;
    clock.SetUtcNow(sys_days{year{2024} / 6 / 30} + hours{22} + minutes{5});
    // An offset of -3:30 is -12600 s, so 22:05 UTC is written as 18:35 with the suffix -03:30. The
    // half hour would expose code that handles whole hours only.
    clock.SetUtcOffsetSeconds(-(3 * 3600 + 30 * 60));
    Engine::WallClock::SetCurrent(&clock);
    Analytics::SetDataDirectory(m_Dir / "Analytics");

    Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, "NullReference: at LevelM");
    EXPECT_TRUE(Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Start, "World_0", "12"));
    EXPECT_TRUE(Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Complete, "World_0", "12", "", 30));
    // An undefined status or an empty first part is refused with false and writes nothing, so five
    // calls leave three lines.
    EXPECT_FALSE(Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Undefined, "World_0"));
    EXPECT_FALSE(Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Fail, ""));

    const std::vector<std::string> lines = FileLines();
    // The list in memory and the file must agree line for line.
    ASSERT_EQ(lines, Analytics::GetRecentEvents());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "{\"seq\":1,\"time\":\"2024-06-30T18:35:00.000-03:30\",\"type\":\"error\",\"severity\":\"Error\","
              "\"message\":\"NullReference: at LevelM\"}");
    auto start = JsonValue::Parse(lines[1]);
    ASSERT_TRUE(start);
    EXPECT_EQ((*start)["status"].AsString(), "Start");
    // Only the parts given are written; the unused third one does not appear as an empty string.
    ASSERT_EQ((*start)["progression"].Size(), 2u);
    EXPECT_EQ((*start)["progression"][1].AsString(), "12");
    // A score that was not passed is left out, so it cannot be mistaken for a score of zero.
    EXPECT_EQ(start->Find("score"), nullptr);
    auto complete = JsonValue::Parse(lines[2]);
    ASSERT_TRUE(complete);
    EXPECT_EQ((*complete)["score"].AsNumber(), 30);

    Analytics::SetDataDirectory(m_Dir / "Analytics");  // reopening appends, never truncates
    Analytics::AddErrorEvent(Sdk::ErrorSeverity::Warning, "again");
    EXPECT_EQ(FileLines().size(), 4u);
}

TEST_F(AnalyticsTest, LinesFromManyThreadsAreAllPresentAndParseable) {
    Analytics::SetDataDirectory(m_Dir);
    constexpr int kThreads = 8, kEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string id = std::to_string(t) + "/" + std::to_string(i);
                // Quotes, a newline and a tab go into the message on purpose: a newline written
                // raw would split one event over two lines. Odd and even i mix both event types
                // within each thread.
                if (i % 2) Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, "line \"" + id + "\"\n\tmore");
                else Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Fail, "World_0", id, "", i);
            }
        });
    }
    // All writers must finish before the file is read, or the count of 8 x 100 = 800 lines could
    // fall short.
    for (auto& th : threads) th.join();

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), std::size_t(kThreads * kEach));
    // Sets drop duplicates, so a size equal to the line count proves that no number or id occurs
    // twice. With 1 as the smallest and 800 as the largest, the sequence has no gaps either.
    std::set<double> sequence;
    std::set<std::string> ids;
    for (const std::string& line : lines) {
        auto event = JsonValue::Parse(line);
        ASSERT_TRUE(event) << line;
        sequence.insert((*event)["seq"].AsNumber());
        if ((*event)["type"].AsString() == "error") {
            const std::string m = (*event)["message"].AsString();
            // The id starts at index 6, after the five characters of "line " and the quote. For id
            // 3/7 the closing quote is at 9, giving length 3.
            ids.insert(m.substr(6, m.find('"', 6) - 6));
        } else {
            ASSERT_EQ((*event)["progression"].Size(), 2u) << line;
            ids.insert((*event)["progression"][1].AsString());
        }
    }
    EXPECT_EQ(sequence.size(), lines.size());
    EXPECT_EQ(*sequence.begin(), 1);
    EXPECT_EQ(*sequence.rbegin(), kThreads * kEach);
    EXPECT_EQ(ids.size(), lines.size());
}

}  // namespace

// A full disk part-way through a line takes the line back whole; once there is room again the
// next line follows whole lines only. A partial line an older run left is ended first, so it
// never runs into a new one.
TEST_F(AnalyticsTest, LinesAreAppendedWholeOrNotAtAll) {
    // Needed here because the test writes the old file itself before Analytics is set up.
    std::filesystem::create_directories(m_Dir);
    const auto file = m_Dir / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Analytics opens the file.
    std::ofstream(file, std::ios::binary) << "{\"seq\":1,\"type\":\"old\"}\n{\"seq\":2,\"ty";  // cut by a crash
    Analytics::SetDataDirectory(m_Dir);
    Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, "fits");
    // The old line, the cut one and the new one: the fragment was ended with a newline instead of
    // being joined to "fits".
    ASSERT_EQ(FileLines().size(), 3u);

    // Shared, so that copies of the hook count calls together.
    auto calls = std::make_shared<int>(0);
    Engine::SafeFile::SetWriteHookForTests([calls](int, const void*, std::size_t size) -> long {
        // Reports half of the first write as taken; later calls fail with ENOSPC, so the rest of
        // the line cannot follow.
        if ((*calls)++ == 0 && size > 1) return static_cast<long>(size / 2);  // half fits, then the disk is full
        errno = ENOSPC;
        return -1;
    });
    Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, "does not fit");
    // An empty hook brings back real writes.
    Engine::SafeFile::SetWriteHookForTests({});
    Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, "fits again");

    const auto lines = FileLines();
    // The failed event leaves no line, not even its first half, so only "fits again" has been
    // added.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"seq\":2,\"ty");
    // Starts at 2 because the fragment at index 1 is kept as it was and does not parse.
    for (const std::size_t i : {std::size_t{2}, std::size_t{3}}) EXPECT_TRUE(JsonValue::Parse(lines[i])) << lines[i];
    EXPECT_NE(lines[2].find("\"fits\""), std::string::npos);
    EXPECT_NE(lines[3].find("\"fits again\""), std::string::npos);
}
