/*
 * Holds two ints, both 0 by default and otherwise fixed by the constructor, with memberwise
 * equality; all of it works in constant expressions.
 */
#pragma once

namespace Vunel::BaseLib::Common {

// An integer point; immutable once made.
class Point {
public:
    constexpr Point() = default;
    constexpr Point(int x, int y) : m_X(x), m_Y(y) {}

    constexpr int GetX() const { return m_X; }
    constexpr int GetY() const { return m_Y; }
    friend constexpr bool operator==(const Point&, const Point&) = default;

private:
    int m_X = 0;
    int m_Y = 0;
};

}  // namespace Vunel::BaseLib::Common
