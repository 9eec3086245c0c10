#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Input/PointerEvent.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// The pointers: mouse and touches from the platform, plus an optional input script. Collect
// (frame step 1) turns this frame's platform events and the script's due entries into pointer
// events in screen space (pixels of the screen, y from the bottom) and keeps the current
// state. Frame-loop thread only.
class Input {
public:
    // This frame's pointer events, in arrival order (platform first, then the script).
    static void Collect(std::vector<PointerEvent>& out);

    // The primary pointer: the oldest touch still down, else the mouse (its last position).
    static Vector2 GetPointerPosition();
    static Vector2 GetMousePosition();
    static bool IsPointerDown(int pointerId);
    // Pointers currently down (mouse button and touches).
    static int GetPointerCount();

    // Replaces the running script (its times count from now on the unscaled clock's zero).
    static void SetScript(InputScript script);
    // Loads and installs a script; false, with the reason logged, for a missing or malformed
    // file (no script is installed then).
    static bool LoadScript(const std::filesystem::path& file);
    static bool HasScript();

    // Window pixels (y from the top) to screen space, through the output's size and the
    // screen's place in it.
    static Vector2 WindowToScreen(float x, float y);
};

}  // namespace Engine
