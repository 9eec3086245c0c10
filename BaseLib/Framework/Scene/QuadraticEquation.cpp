/*
 * Derives the coefficients of a parabola through three points by expanding its Lagrange form into
 * powers of x.
 */
#include "BaseLib/Framework/Scene/QuadraticEquation.h"

namespace Vunel::BaseLib::Framework {

QuadraticEquation::QuadraticEquation(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3) {
    const float x1 = p1.x, x2 = p2.x, x3 = p3.x;
    // Lagrange form: each point's basis polynomial divided by its own denominator.
    const float d1 = (x1 - x2) * (x1 - x3);
    const float d2 = (x2 - x1) * (x2 - x3);
    const float d3 = (x3 - x1) * (x3 - x2);
    // A shared x makes a denominator 0; returning here keeps the zero defaults.
    if (d1 == 0.0f || d2 == 0.0f || d3 == 0.0f) return;
    const float k1 = p1.y / d1, k2 = p2.y / d2, k3 = p3.y / d3;
    m_A = k1 + k2 + k3;
    // For (0,0), (1,1), (2,4) the factors are 0, -1, 2, giving a = 1, b = 0, c = 0.
    m_B = -(k1 * (x2 + x3) + k2 * (x1 + x3) + k3 * (x1 + x2));
    m_C = k1 * x2 * x3 + k2 * x1 * x3 + k3 * x1 * x2;
    if (m_A > 0.0f) m_OpenDirection = OpenDirection::Up;
    else if (m_A < 0.0f) m_OpenDirection = OpenDirection::Down;
}

}  // namespace Vunel::BaseLib::Framework
