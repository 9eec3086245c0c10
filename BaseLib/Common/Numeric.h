#pragma once

#include <optional>
#include <vector>

namespace Vunel::BaseLib::Common {

// Number sequences and a prime sieve. Integer results wrap around on overflow (two's
// complement), and a double converted to int that does not fit (or is NaN) becomes INT_MIN.
class Numeric {
public:
    // a1 + d * (n - 1).
    static int GetArithmeticProgression(int n, int a1, int d);
    // a1 * q^(n - 1), the power taken in double precision; 0 when a1 or q is 0.
    static int GetGeometricProgression(int n, int a1, int q);
    // The primes 2..max in ascending order; nullopt for max < 2.
    static std::optional<std::vector<int>> GetPrimeNumbers(int max);
    // n squared; -1 for n < 0.
    static int GetSquareNumbers(int n);
    // n * (n + 1) / 2, exact wherever it fits in int; -1 for n < 0. GetTermial is the same number under its other name.
    static int GetTriangularNumber(int n);
    static int GetTermial(int n);

    // The double-to-int conversion above: truncation toward zero, INT_MIN when out of range.
    static int ToInt32(double value);
};

}  // namespace Vunel::BaseLib::Common
