#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/PointerEvent.h"

namespace Engine {

// A recorded sequence of pointer events for scripted runs ("--input FILE"). One event a line:
//
//     <seconds> down|up|move <x> <y> [pointer]
//
// seconds: unscaled time since the start (so a game paused at time scale 0 still gets its
// taps); x, y: window pixels with y from the TOP, like the rows of a screenshot; pointer: 0 (the
// mouse, the default) or a finger id >= 1. Blank lines and lines starting with '#' are skipped.
// Events fire in the first frame whose unscaled time has reached them, in file order for equal
// times.
class InputScript {
public:
    struct Entry {
        double time = 0.0;
        PointerEvent::Kind kind = PointerEvent::Kind::Down;
        float x = 0.0f;
        float y = 0.0f;  // from the top
        int pointerId = 0;
    };

    // Nullopt on the first malformed line, with `error` naming the line and what is wrong; a
    // script is taken whole or not at all, so a typo cannot silently drop a tap.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Only a regular file of at most c_MaxFileBytes is read: a device or a FIFO given by mistake
    // would be read without end, a directory would pass for an empty script.
    static constexpr std::size_t c_MaxFileBytes = std::size_t{4} << 20;
    static std::optional<InputScript> LoadFile(const std::filesystem::path& file, std::string& error);

    // Appends the entries due at `now` that were not taken yet.
    void TakeDue(double now, std::vector<Entry>& out);
    bool IsFinished() const { return m_Next >= m_Entries.size(); }
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;  // sorted by time, stable
    std::size_t m_Next = 0;
};

}  // namespace Engine
