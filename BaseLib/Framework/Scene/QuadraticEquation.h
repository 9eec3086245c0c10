#pragma once

#include <cstdint>

#include "Engine/Math/Vector2.h"

namespace Vunel::BaseLib::Framework {

enum class OpenDirection : std::int32_t { None = 0, Up = 1, Down = 2 };

class Equation {
protected:
    Equation() = default;
};

// The parabola y = a x^2 + b x + c through three points, solved once when constructed. Two
// points sharing an x leave it unsolved: every coefficient 0 and OpenDirection None.
class QuadraticEquation : public Equation {
public:
    QuadraticEquation(Engine::Vector2 point1, Engine::Vector2 point2, Engine::Vector2 point3);

    float GetPoint(float x) const { return m_A * x * x + m_B * x + m_C; }
    // Up for a > 0, Down for a < 0, None for a exactly 0 or an unsolved parabola.
    OpenDirection GetOpenDirection() const { return m_OpenDirection; }

    float GetA() const { return m_A; }
    float GetB() const { return m_B; }
    float GetC() const { return m_C; }

private:
    OpenDirection m_OpenDirection = OpenDirection::None;
    float m_A = 0.0f;
    float m_B = 0.0f;
    float m_C = 0.0f;
};

}  // namespace Vunel::BaseLib::Framework
