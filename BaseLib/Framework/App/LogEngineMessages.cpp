// The engine-message half of Log: framing the engine log stream's errors into reports.
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/SystemUtility.h"
#include "BaseLib/Framework/App/TrackController.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/AppInfo.h"

namespace Vunel::BaseLib::Framework {

namespace {

constexpr char kNewLine = '\n';

// Cuts the text at each semicolon and keeps empty pieces, so "a;;b" gives "a", "" and "b", and
// empty text gives one empty piece. The result therefore has at least one element. The pieces are
// views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitBySemicolon(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(';');
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Adds a value to a semicolon-separated list, creating the list if it is absent. The separator
// goes in only when something is already there: "Error" followed by "Assert" becomes
// "Error;Assert", with no leading semicolon.
void AppendField(std::optional<std::string>& field, std::string_view value) {
    if (!field) field.emplace();
    if (!field->empty()) field->push_back(';');
    field->append(value);
}

}  // namespace

const std::vector<std::string>& Log::GetKnownErrors() {
    static const std::vector<std::string> s_KnownErrors{
        "Leaderboard not found",
        "Error, platform-specific implementation not set",
        "Call received to start the Heyzap SDK",
        "StartApp.BannerAdAndroid.Hide",
        "ArgumentException: An item with the same key has already been added.",
    };
    return s_KnownErrors;
}

void Log::AddMessageReceivedListener() { Engine::LogStream::MessageReceived.Add(&Log::HandleLog); }

void Log::RemoveMessageReceivedListener() { Engine::LogStream::MessageReceived.Remove(&Log::HandleLog); }

// Looks for each listed text as a case-sensitive substring of the message or of the stack trace,
// so one match in either is enough to leave the message out of the reports.
bool Log::IsKnownError(const std::string& logString, const std::string& stackTrace) {
    if (!Common::StringEx::IsValid(logString) || !Common::StringEx::IsValid(stackTrace)) return false;
    for (const std::string& known : GetKnownErrors())
        if (logString.find(known) != std::string::npos || stackTrace.find(known) != std::string::npos) return true;
    return false;
}

void Log::HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType logType) {
    const TrackController& track = TrackController::GetSingleton();
    if (!track.IsRecordLog || !track.NeedTrack()) return;
    if (logType != Engine::LogType::Error && logType != Engine::LogType::Assert &&
        logType != Engine::LogType::Exception)
        return;
    // Empty text is turned away here because FormatLog gives no report when a field is empty.
    if (logString.empty() || stackTrace.empty() || IsKnownError(logString, stackTrace)) return;

    AppendField(s_LogType, Engine::ToString(logType));
    AppendField(s_LogString, logString);
    AppendField(s_StackTrace, stackTrace);

    // Reported at once: every accepted message is one report with one entry.
    if (!s_LogType->empty() && !s_LogString->empty() && !s_StackTrace->empty()) {
        const std::string report = FormatLog(*s_LogType, *s_LogString, *s_StackTrace);
        if (Common::StringEx::IsValid(report)) Write(std::string_view(report));
    }
    // Cleared even when nothing was written; otherwise the next message would be joined to this
    // one with a semicolon and reported together with it.
    s_LogType.reset();
    s_LogString.reset();
    s_StackTrace.reset();
}

std::string Log::FormatLog(std::string_view types, std::string_view messages, std::string_view stacks) {
    if (types.empty() || messages.empty() || stacks.empty()) return {};
    const std::vector<std::string_view> typeList = SplitBySemicolon(types);
    const std::vector<std::string_view> messageList = SplitBySemicolon(messages);
    const std::vector<std::string_view> stackList = SplitBySemicolon(stacks);
    // Entry i is made of the i-th piece of each list, so lists of different lengths cannot be
    // paired and yield an empty report.
    if (typeList.empty() || typeList.size() != messageList.size() || typeList.size() != stackList.size()) return {};

    // `completed` holds the report up to the last whole section, which is what a failure returns.
    std::string completed;
    try {
        std::string text(50, '_');
        text.append(1, kNewLine).append("Version:").append(Engine::AppInfo::GetVersion()).append(1, kNewLine);
        completed = text;

        text.append(SystemUtility::GetDeviceInfo()).append(1, kNewLine);
        completed = text;

        for (std::size_t i = 0; i < typeList.size(); ++i) {
            // With types "Error;Assert", messages "m;" and stacks "s;t", the second message is
            // empty, so only Error, m and s are written.
            if (typeList[i].empty() || messageList[i].empty() || stackList[i].empty()) continue;
            text.append(typeList[i]).append(1, kNewLine);
            text.append(messageList[i]).append(1, kNewLine);
            text.append(stackList[i]).append(1, kNewLine);
        }
        // Taken after the loop, so a failure among the entries leaves just the version and device
        // information.
        completed = text;

        // 47 underscores and "End" make 50 characters, the width of the opening rule.
        text.append(1, kNewLine).append(47, '_').append("End").append(1, kNewLine).append(1, kNewLine);
        completed = std::move(text);
    } catch (...) {
    }
    return completed;
}

}  // namespace Vunel::BaseLib::Framework
