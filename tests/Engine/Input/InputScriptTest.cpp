/*
 * Parses timed pointer events from text and replays them against a clock. Parse either yields a
 * script with its entries sorted by time, or a false result and a message in the error string.
 * TakeDue then hands out the entries whose time has come, adding them to the caller's vector,
 * until the script is finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"

namespace {

using Engine::InputScript;
using Kind = Engine::PointerEvent::Kind;

TEST(InputScript, ParsesEventsAndFiresThemWhenDue) {
    std::string error;
    // The text mixes a comment, a blank line, a CRLF ending and an entry out of time order, none
    // of which may upset parsing.
    auto script = InputScript::Parse("# a tap, then a finger\n"
                                     "0.5 down 270 480\n"
                                     "\n"
                                     "0.6 up 270.5 480\r\n"
                                     "0.1 move 1 2 3\n",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->GetEntries().size(), 3u);
    EXPECT_EQ(script->GetEntries()[0].pointerId, 3);  // sorted by time
    std::vector<InputScript::Entry> due;
    script->TakeDue(0.05, due);
    EXPECT_TRUE(due.empty());
    // The entries for 0.1 and 0.5 both come due here, the second thanks to a small tolerance.
    script->TakeDue(0.5 - 1e-7, due);  // summed float frame times land a hair short
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[1].kind, Kind::Down);
    EXPECT_FLOAT_EQ(due[1].x, 270.0f);
    // The vector isn't cleared, so the last event lands behind the two already taken, and those
    // aren't handed out again.
    script->TakeDue(10.0, due);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[2].kind, Kind::Up);
    EXPECT_TRUE(script->IsFinished());
}

TEST(InputScript, RejectsAMalformedLineNamingIt) {
    // Lines count from 1, and the second row has a good first line to show that the failing one is
    // named. The last row matters because standard number parsing accepts "nan".
    const std::pair<const char*, const char*> cases[] = {
        {"0 tap 1 2", "line 1: expected down, up or move"},
        {"0 down 1 2\nsoon up 1 2", "line 2: bad time"},
        {"-1 down 1 2", "line 1: bad time"},
        {"0 down 1", "line 1: expected <seconds>"},
        {"0 down 1 y", "line 1: bad position"},
        {"0 down 1 2 -4", "line 1: bad pointer id"},
        {"0 down nan 2", "line 1: bad position"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        // Searching backwards from position 0 can match only at the start, so the message may
        // carry more detail after the expected prefix.
        EXPECT_EQ(error.rfind(message, 0), 0u) << text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::LoadFile("/nonexistent/taps.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
