#pragma once

#include <cstdint>

namespace Engine {

// How a tween with several loops goes on after each loop.
enum class LoopType : unsigned char {
    Restart,      // jump back to the start value
    Yoyo,         // run the same curve backwards on every odd loop
    Incremental,  // carry on from the end value, adding the change again
};

// Absolute rotations either take the shortest way per axis or are added as written, whole turns
// included.
enum class RotateMode : unsigned char {
    Shortest,
    Additive,
};

// Generation-checked identity of a pooled tween: a handle stays safe after the tween is gone,
// because the slot's generation moves on when the tween is killed.
struct TweenId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

}  // namespace Engine
