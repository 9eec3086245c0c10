/*
 * Merges platform pointer events and due script entries into one list in screen space, and replays
 * that list into a small table of pressed pointers. Collect must run each frame before the getters
 * are asked, since they only read the table it leaves behind. Scripted events take the same
 * conversion and the same Apply step as real ones, so the getters cannot tell them apart. All
 * state sits in one InputState, which the Modules-stage reset replaces whole, script included.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <optional>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Screen.h"

namespace Engine {

namespace {

struct Down {
    int pointerId;
    Vector2 position;
};

struct InputState {
    Vector2 mouse;
    std::vector<Down> down;  // in press order
    std::optional<InputScript> script;
    // Scratch list for Collect, kept here so its capacity is reused between frames.
    std::vector<InputScript::Entry> due;
};

InputState& S() {
    static InputState s;
    return s;
}
const StateReset c_Reset{ResetStage::Modules, [] { S() = InputState(); }};

void Apply(InputState& s, const PointerEvent& e) {
    // Pointer 0 is followed even with no button down, so the mouse position stays known between
    // clicks.
    if (e.pointerId == 0) s.mouse = e.position;
    auto it = std::find_if(s.down.begin(), s.down.end(), [&](const Down& d) { return d.pointerId == e.pointerId; });
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A second Down for a held pointer only updates its position: an id appears at most
            // once and keeps its place in the press order.
            if (it == s.down.end()) s.down.push_back({e.pointerId, e.position});
            else it->position = e.position;
            break;
        case PointerEvent::Kind::Up:
            // Erasing keeps the order of the rest, on which GetPointerPosition relies to find the
            // oldest touch. An Up without a Down changes nothing.
            if (it != s.down.end()) s.down.erase(it);
            break;
        case PointerEvent::Kind::Move:
            if (it != s.down.end()) it->position = e.position;
            break;
    }
}

// Any type other than down or up becomes Move, so Collect filters out non-pointer events first.
PointerEvent::Kind KindOf(PlatformEvent::Type type) {
    return type == PlatformEvent::Type::PointerDown ? PointerEvent::Kind::Down
         : type == PlatformEvent::Type::PointerUp   ? PointerEvent::Kind::Up
                                                    : PointerEvent::Kind::Move;
}

}  // namespace

Vector2 Input::WindowToScreen(float x, float y) {
    // The window may be smaller than its drawable (high-DPI), so scale to the output's pixels.
    const float outW = static_cast<float>(Screen::GetOutputWidth());
    const float outH = static_cast<float>(Screen::GetOutputHeight());
    // Without a backend, or with a window of zero size, the scale stays 1 and no division by zero
    // can come from the window.
    float winW = outW;
    float winH = outH;
    if (PlatformBackend* backend = Application::GetBackend(); backend && backend->GetWidth() > 0 && backend->GetHeight() > 0) {
        winW = static_cast<float>(backend->GetWidth());
        winH = static_cast<float>(backend->GetHeight());
    }
    const float sx = outW / winW;
    const float sy = outH / winH;
    // A pillarboxed screen starts right of the bar: a press on a bar lies outside the screen.
    const Rect screen = Screen::GetRectInOutput();
    // For a 1920x1080 output, a 960x540 window and a screen at x 240, y 0, the window point (100,
    // 40) scales to (200, 80) and becomes (-40, 1000): on the left bar.
    return {x * sx - screen.x, outH - y * sy - screen.y};
}

void Input::Collect(std::vector<PointerEvent>& out) {
    InputState& s = S();
    // The caller's list may already hold events; only those appended here are applied to the
    // state.
    const std::size_t first = out.size();
    for (const PlatformEvent& e : Application::GetFrameEvents()) {
        if (e.type != PlatformEvent::Type::PointerDown && e.type != PlatformEvent::Type::PointerUp &&
            e.type != PlatformEvent::Type::PointerMove)
            continue;
        out.push_back({KindOf(e.type), e.pointerId, WindowToScreen(e.x, e.y)});
    }
    if (s.script) {
        s.due.clear();
        s.script->TakeDue(Time::GetUnscaledTimeAsDouble(), s.due);
        for (const InputScript::Entry& e : s.due) out.push_back({e.kind, e.pointerId, WindowToScreen(e.x, e.y)});
    }
    // The state shows the end of the frame: a tap that goes down and up within one frame is in the
    // list, yet leaves no pointer down.
    for (std::size_t i = first; i < out.size(); ++i) Apply(s, out[i]);
}

Vector2 Input::GetPointerPosition() {
    const InputState& s = S();
    for (const Down& d : s.down)
        if (d.pointerId != 0) return d.position;
    return s.mouse;
}

Vector2 Input::GetMousePosition() { return S().mouse; }

bool Input::IsPointerDown(int pointerId) {
    const InputState& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [&](const Down& d) { return d.pointerId == pointerId; });
}

int Input::GetPointerCount() { return static_cast<int>(S().down.size()); }

// Entries are compared with the absolute unscaled time, so those already past when the script is
// installed all fire in the next Collect.
void Input::SetScript(InputScript script) { S().script = std::move(script); }

bool Input::LoadScript(const std::filesystem::path& file) {
    std::string error;
    std::optional<InputScript> script = InputScript::LoadFile(file, error);
    if (!script) {
        Debug::LogError("Input script not used: " + error);
        return false;
    }
    // Reached only after a successful load; a failed one leaves a script that is already running
    // in place.
    S().script = std::move(script);
    return true;
}

// Stays true after the last entry has fired, because a finished script is not removed.
bool Input::HasScript() { return S().script.has_value(); }

}  // namespace Engine
