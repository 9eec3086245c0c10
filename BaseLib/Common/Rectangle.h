#pragma once

#include "BaseLib/Common/Point.h"

namespace Vunel::BaseLib::Common {

// An integer rectangle: a corner position and a size; immutable once made.
class Rectangle {
public:
    constexpr Rectangle() = default;
    constexpr Rectangle(Point pos, int witdth, int height) : m_Position(pos), m_Width(witdth), m_Height(height) {}

    constexpr Point GetPosition() const { return m_Position; }
    constexpr int GetWidth() const { return m_Width; }
    constexpr int GetHeight() const { return m_Height; }
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;

private:
    Point m_Position;
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace Vunel::BaseLib::Common
