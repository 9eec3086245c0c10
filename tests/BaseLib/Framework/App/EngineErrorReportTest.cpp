/*
 * Follows an engine log message on its way to a pending error report. TrackTool::On connects the
 * handler, Emit writes a message, and the result is read back from Log::GetPending. In between,
 * message type, text filters, the recording switch and the version limit in TrackController decide
 * whether a report is made. RemoteUpdate changes those switches as a remote settings delivery
 * would. The fixture fixes device, language and app version so that report text can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/TrackController.h"
#include "BaseLib/Framework/App/TrackTool.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/DeviceInfo.h"
#include "Engine/Platform/SystemLanguage.h"
#include "Sdk/RemoteConfig/RemoteConfiguration.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::LogType;

class EngineErrorReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Fields left unset here appear in the report with their defaults, such as
        // graphicsMemorySize(M):0 and graphicsDeviceVersion:Null.
        Engine::DeviceInfo device;
        device.DeviceModel = "Model X (Maker)";
        device.OperatingSystem = "Linux 6.1 Debian 64bit";
        device.ProcessorType = "Cpu";
        device.SystemMemorySize = 16000;
        Engine::DeviceInfo::SetOverride(device);
        Engine::SystemLanguageInfo::SetOverride(Engine::SystemLanguage::English);
        // Must not sort below the default limit "1.0", or the errors these tests emit would go
        // unrecorded.
        Engine::AppInfo::SetVersion("1.3");
        TrackTool::On();
    }
    // Written on the frame-loop thread, so delivered to the handler at once.
    static void Emit(LogType type, std::string message, std::string stackTrace) {
        Engine::LogStream::Write(type, std::move(message), std::move(stackTrace));
    }
    // The values act as a complete set: a switch missing from the map returns to its default
    // rather than keeping its last value.
    static void RemoteUpdate(Sdk::RemoteConfiguration::ValueMap values) {
        Sdk::RemoteSettingsService::Apply(std::make_shared<Sdk::RemoteConfiguration>("production", std::move(values)),
                                          true);
    }
};

TEST_F(EngineErrorReport, AnAcceptedErrorBecomesOneReportFramedExactly) {
    Emit(LogType::Error, "NullReferenceException", "at Lanes.Update (Lanes.cpp:12)");

    // The engine version is the one part taken from the running engine; the rest is literal, so a
    // change in line order, spacing or rulers fails the comparison.
    const std::string expected =
        "__________________________________________________\n"
        "Version:1.3\n"
        "Title:DeviceInfo:\n"
        "deviceModel:Model X (Maker)\n"
        "deviceType:Desktop\n"
        "operatingSystem:Linux 6.1 Debian 64bit\n"
        "processorType:Cpu\n"
        "graphicsShaderLevel:0\n"
        "graphicsDeviceVersion:Null\n"
        "graphicsMemorySize(M):0\n"
        "maxTextureSize:0\n"
        "systemMemorySize:16000\n"
        "engineVersion:" + Engine::AppInfo::GetEngineVersion() + "\n"
        "systemLanguage:English\n"
        "Error\n"
        "NullReferenceException\n"
        "at Lanes.Update (Lanes.cpp:12)\n"
        "\n"
        "_______________________________________________End\n"
        "\n";
    EXPECT_EQ(Log::GetPending(), std::vector<std::string>{expected});
}

TEST_F(EngineErrorReport, OnlyRecordableMessagesMakeReports) {
    struct Case { const char* what; LogType type; const char* message; const char* stack; bool recorded; };
    // Semicolons are refused because FormatLog splits its lists at them: a message "a;b" would
    // count as two messages against one type. The known-text rows show that a match in either the
    // message or the stack trace suppresses the report.
    const Case cases[] = {
        {"error", LogType::Error, "E1", "at a", true},
        {"assert", LogType::Assert, "E2", "at b", true},
        {"exception", LogType::Exception, "std::runtime_error: E3", "at c", true},
        {"warning", LogType::Warning, "W", "at d", false},
        {"plain log", LogType::Log, "L", "at e", false},
        {"known text in the message", LogType::Error, "Leaderboard not found: board 3", "at f", false},
        {"known text in the stack trace", LogType::Error, "E4", "at StartApp.BannerAdAndroid.Hide()", false},
        {"semicolon in the message", LogType::Error, "a;b", "at g", false},
        {"semicolon in the stack trace", LogType::Exception, "E5", "at h;i", false},
        {"empty message", LogType::Error, "", "at j", false},
        {"empty stack trace", LogType::Error, "E6", "", false},
    };
    for (const Case& c : cases) {
        // Pending reports pile up until discarded, so without this the counts below would include
        // earlier cases.
        Log::DiscardPending();
        Emit(c.type, c.message, c.stack);
        const std::vector<std::string> pending = Log::GetPending();
        // Fatal on mismatch, which guards the pending[0] access below.
        ASSERT_EQ(pending.size(), c.recorded ? 1u : 0u) << c.what;
        if (c.recorded) {
            // The first row, for example, must contain "Error\nE1\nat a\n\n" somewhere between the
            // device block and the footer.
            const std::string entry = std::string(Engine::ToString(c.type)) + "\n" + c.message + "\n" + c.stack + "\n\n";
            EXPECT_NE(pending[0].find(entry), std::string::npos) << c.what;
        }
    }
}

TEST_F(EngineErrorReport, SwitchesStartAtTheirDefaultsAndFollowRemoteUpdates) {
    // Held by reference, so later remote updates are visible through it without fetching the
    // singleton again.
    const TrackController& track = TrackController::GetSingleton();
    EXPECT_FALSE(track.IsFeedbackMailOn);
    EXPECT_TRUE(track.IsRecordLog);
    EXPECT_EQ(track.LogLimitVersion, "1.0");

    RemoteUpdate({{"IsRecordLog", false}, {"IsFeedbackMailOn", true}, {"LogLimitVersion", "1.2"}});
    EXPECT_TRUE(track.IsFeedbackMailOn);
    EXPECT_EQ(track.LogLimitVersion, "1.2");
    // App version 1.3 still passes the new limit 1.2, so it is the IsRecordLog switch that drops
    // this message.
    Emit(LogType::Error, "dropped while off", "at a");
    EXPECT_TRUE(Log::GetPending().empty());

    RemoteUpdate({{"IsRecordLog", true}});  // the missing keys go back to their defaults
    EXPECT_FALSE(track.IsFeedbackMailOn);
    EXPECT_EQ(track.LogLimitVersion, "1.0");
    Emit(LogType::Error, "recorded again", "at a");
    EXPECT_EQ(Log::GetPending().size(), 1u);

    // A string for a boolean and a number for a string are not converted.
    RemoteUpdate({{"IsRecordLog", "yes"}, {"LogLimitVersion", 2}});  // wrong types read as defaults
    EXPECT_TRUE(track.IsRecordLog);
    EXPECT_EQ(track.LogLimitVersion, "1.0");
}

TEST_F(EngineErrorReport, AnAppVersionBelowTheLimitRecordsNothingButTheLogStillWorks) {
    struct Case { const char* version; const char* limit; bool tracked; };
    // In text order "1.10" sorts below "1.9" because at the third character '1' comes before '9'.
    // An empty limit turns tracking off; a plain comparison would have let every version pass.
    const Case cases[] = {
        {"1.3", "1.0", true}, {"1.0", "1.0", true}, {"0.9", "1.0", false},
        {"1.10", "1.9", false},  // whole-text order, as version comparison is everywhere
        {"1.3", "", false},
    };
    for (const Case& c : cases) {
        Engine::AppInfo::SetVersion(c.version);
        TrackController::GetSingleton().LogLimitVersion = c.limit;
        EXPECT_EQ(TrackController::GetSingleton().NeedTrack(), c.tracked) << c.version << " vs " << c.limit;
    }
    Engine::AppInfo::SetVersion("0.9");
    TrackController::GetSingleton().LogLimitVersion = "1.0";
    // Starts from an empty list, so both checks below see just what this part of the test writes.
    Log::DiscardPending();
    Emit(LogType::Error, "too old", "at a");
    EXPECT_TRUE(Log::GetPending().empty());
    // A direct write skips the version check and is stored as given, without the report frame.
    Log::Write("written directly");
    EXPECT_EQ(Log::GetPending(), std::vector<std::string>{"written directly"});
}

TEST_F(EngineErrorReport, FormatLogKeepsWholeEntriesAndRefusesUnequalLists) {
    const std::string two = Log::FormatLog("Error;Exception", "m1;m2", "s1;s2");
    EXPECT_NE(two.find("Error\nm1\ns1\nException\nm2\ns2\n\n___"), std::string::npos);
    // "m1;" splits into m1 and an empty message, so the lists are equally long and accepted; the
    // second entry is then left out, because its message is empty.
    const std::string gap = Log::FormatLog("Error;Assert", "m1;", "s1;s2");
    EXPECT_NE(gap.find("Error\nm1\ns1\n\n___"), std::string::npos);
    EXPECT_EQ(gap.find("Assert"), std::string::npos);
    // One type and one stack trace against two messages: the lengths differ, so the whole result
    // is empty rather than a partial report.
    EXPECT_EQ(Log::FormatLog("Error", "a;b", "s"), "");
    EXPECT_EQ(Log::FormatLog("", "m", "s"), "");

    // Disconnects the handler, so an error that would otherwise be recorded leaves nothing
    // pending.
    TrackTool::Off();
    Emit(LogType::Error, "after Off", "at a");
    EXPECT_TRUE(Log::GetPending().empty());
}

}  // namespace
