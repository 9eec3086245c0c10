#pragma once

#include "Engine/Math/Vector2.h"

namespace Engine {

// One pointer change for the UI event system. Positions are screen pixels with y measured from
// the bottom edge of the output (the cameras' screen space).
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    int pointerId = 0;  // 0 for the mouse, finger ids (from 1) otherwise
    Vector2 position;
};

}  // namespace Engine
