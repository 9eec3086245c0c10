#pragma once

#include <cstdint>

namespace Engine {

// How a tween with several loops goes on after each loop.
enum class LoopType : unsigned char {
    Restart,      // jump back to the start value
    Yoyo,         // run the same curve backwards on every odd loop
    Incremental,  // carry on from the end value, adding the change again
};

// How a rotation tween reads its Euler end value (degrees).
enum class RotateMode : unsigned char {
    Shortest,   // an absolute orientation, reached the shortest way round
    Beyond360,  // an absolute Euler value, whole turns kept (0 -> 720 spins twice)
    Additive,   // added to the current rotation about the local axes, whole turns kept
};

// Generation-checked identity of a pooled tween: a handle stays safe after the tween is gone,
// because the slot's generation moves on when the tween is killed.
struct TweenId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

}  // namespace Engine
