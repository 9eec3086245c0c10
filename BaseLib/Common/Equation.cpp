/*
 * Solves quadratic equations by the sign of the discriminant, with a linear case for a = 0; the
 * float form computes in double and narrows only the results.
 */
#include "BaseLib/Common/Equation.h"

#include <cmath>

namespace Vunel::BaseLib::Common {

std::optional<std::vector<double>> Equation::SolveQuadraticEquation(double a, double b, double c) {
    if (a == 0.0) {
        if (b == 0.0) return std::nullopt;
        return std::vector<double>{-(c / b)};
    }
    const double d = b * b - 4.0 * a * c;
    if (d > 0.0) {
        const double root = std::sqrt(d);
        // For 1, -3, 2 the discriminant is 1 and the roots are 1 and 2. A negative a puts the
        // larger root first.
        return std::vector<double>{(-b - root) * 0.5 / a, (root - b) * 0.5 / a};
    }
    if (d == 0.0) return std::vector<double>{-b * 0.5 / a};
    return std::nullopt;
}

std::optional<std::vector<float>> Equation::SolveQuadraticEquation(float a, float b, float c) {
    auto roots = SolveQuadraticEquation(static_cast<double>(a), static_cast<double>(b), static_cast<double>(c));
    if (!roots || roots->empty() || roots->size() > 2) return std::nullopt;
    std::vector<float> result;
    for (double r : *roots) result.push_back(static_cast<float>(r));
    return result;
}

}  // namespace Vunel::BaseLib::Common
