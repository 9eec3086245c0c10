/*
 * Gives the math tests tolerance checks for vectors and rotations, to be wrapped in EXPECT_TRUE.
 * On failure they print both values through the stream operators defined here.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// It sits in namespace Engine so that argument-dependent lookup finds it from MathTest and from
// gtest's own streaming.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace Engine

namespace MathTest {

inline ::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float tolerance = 1e-4f) {
    if (Engine::Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Same rotation, whichever sign the quaternions carry.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion a, Engine::Quaternion b,
                                               float toleranceDeg = 0.01f) {
    if (Engine::Quaternion::Angle(a, b) <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (" << Engine::Quaternion::Angle(a, b)
                                         << " deg apart)";
}

}  // namespace MathTest
