/*
 * Turns a text script into a time-sorted list of pointer events and hands them out as time passes.
 * LoadFile reads the bytes and passes them to Parse, which cuts lines into words, checks each
 * field and stops at the first bad one. Sorting at the end of Parse is what lets TakeDue walk the
 * list with a single forward index.
 */
#include "Engine/Input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Platform/SafeFile.h"

namespace Engine {

namespace {

// The words are views into the line and live only as long as its text. Counting '\r' as a blank
// makes files with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool Number(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be consumed, so "12px" is refused rather than read as 12. from_chars
    // also ignores the locale: the decimal mark is always a point.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        // A last line without a newline leaves the text empty, which ends the loop after that line
        // is handled.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNumber;
        const std::vector<std::string_view> w = Words(line);
        // Words are never empty, so front() is valid here. An indented '#' also starts a comment.
        if (w.empty() || w[0].front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (w.size() < 4 || w.size() > 5) return fail("expected <seconds> down|up|move <x> <y> [pointer]");
        Entry e;
        // from_chars accepts "inf" and "nan"; a NaN time would break the ordering the sort needs,
        // and an infinite one would never come due.
        if (!Number(w[0], e.time) || !std::isfinite(e.time) || e.time < 0.0) return fail("bad time");
        if (w[1] == "down") e.kind = PointerEvent::Kind::Down;
        else if (w[1] == "up") e.kind = PointerEvent::Kind::Up;
        else if (w[1] == "move") e.kind = PointerEvent::Kind::Move;
        else return fail("expected down, up or move");
        if (!Number(w[2], e.x) || !Number(w[3], e.y) || !std::isfinite(e.x) || !std::isfinite(e.y))
            return fail("bad position");
        if (w.size() == 5 && (!Number(w[4], e.pointerId) || e.pointerId < 0)) return fail("bad pointer id");
        script.m_Entries.push_back(e);
    }
    // TakeDue stops at the first entry not yet due, so an unsorted entry would hold back earlier
    // ones behind it.
    std::stable_sort(script.m_Entries.begin(), script.m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& file, std::string& error) {
    const SafeFile::ReadResult read = SafeFile::ReadRegular(file.string(), c_MaxFileBytes);
    if (read.Status != SafeFile::ReadStatus::Read) {
        error = "cannot read " + file.string() + ": " +
                (read.Status == SafeFile::ReadStatus::Missing ? std::string("no such file") : read.Error);
        return std::nullopt;
    }
    // The view borrows the bytes of read, which outlive the Parse call; the entries keep numbers
    // only, no views.
    const std::string_view text(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size());
    std::optional<InputScript> script = Parse(text, error);
    if (!script) error = file.string() + ", " + error;
    return script;
}

// The index only moves forward: an entry is handed out once, a long frame takes several together,
// and a smaller now later replays nothing.
void InputScript::TakeDue(double now, std::vector<Entry>& out) {
    // A tolerance of a microsecond: "0.1" must fire in the frame whose summed float deltas
    // land a hair below it.
    while (m_Next < m_Entries.size() && m_Entries[m_Next].time <= now + 1e-6) out.push_back(m_Entries[m_Next++]);
}

}  // namespace Engine
