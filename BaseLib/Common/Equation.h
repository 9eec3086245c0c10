#pragma once

#include <optional>
#include <vector>

namespace Vunel::BaseLib::Common {

class Equation {
public:
    // The real roots of a x^2 + b x + c: one root, or two in the order (-b - sqrt(D)) / 2a,
    // (sqrt(D) - b) / 2a; nullopt when there is none (a and b zero, a negative or NaN
    // discriminant). "Zero" means exactly 0; with a = 0 the one root is -c / b.
    static std::optional<std::vector<double>> SolveQuadraticEquation(double a, double b, double c);
    // The double form's roots converted to single precision.
    static std::optional<std::vector<float>> SolveQuadraticEquation(float a, float b, float c);
};

}  // namespace Vunel::BaseLib::Common
