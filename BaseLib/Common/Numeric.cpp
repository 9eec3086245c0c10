#include "BaseLib/Common/Numeric.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Vunel::BaseLib::Common {

namespace {
// Wrap-around arithmetic without signed overflow: done in unsigned, converted back (C++20
// defines the conversion as modulo 2^32).
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int WrapMul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
}  // namespace

int Numeric::ToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
    return static_cast<int>(value);
}

int Numeric::GetArithmeticProgression(int n, int a1, int d) { return WrapAdd(a1, WrapMul(d, WrapAdd(n, -1))); }

int Numeric::GetGeometricProgression(int n, int a1, int q) {
    if (a1 == 0 || q == 0) return 0;
    double power = std::pow(static_cast<double>(q), static_cast<double>(n) - 1.0);
    return WrapMul(a1, ToInt32(power));
}

std::optional<std::vector<int>> Numeric::GetPrimeNumbers(int max) {
    if (max < 2) return std::nullopt;
    // Bound on the number of primes up to sqrt(max): the passes beyond it would remove nothing.
    auto passes = static_cast<std::int64_t>(std::floor(2.52 * std::sqrt(static_cast<double>(max)) /
                                                       std::log(static_cast<double>(max))));
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(max) - 1);
    for (std::int64_t e = 2; e <= max; ++e) numbers.push_back(static_cast<int>(e));
    for (std::int64_t i = 0; i < passes && i < static_cast<std::int64_t>(numbers.size()); ++i) {
        const std::int64_t p = numbers[static_cast<std::size_t>(i)];
        const std::int64_t square = p * p;
        if (square > max) break;  // no element is that large: the remaining passes remove nothing
        std::erase_if(numbers, [&](int e) { return e >= square && e % p == 0; });
    }
    return numbers;
}

int Numeric::GetSquareNumbers(int n) {
    if (n < 0) return -1;
    return ToInt32(std::pow(static_cast<double>(n), 2.0));
}

int Numeric::GetTriangularNumber(int n) {
    if (n < 0) return -1;
    // In 64 bits: n (n + 1) overflows 32 bits from n = 46341 although the half still fits up to
    // n = 65535. Only a result beyond int wraps.
    const std::int64_t wide = static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(n) + 1) / 2;
    return static_cast<int>(static_cast<std::uint32_t>(wide));
}

int Numeric::GetTermial(int n) { return GetTriangularNumber(n); }

}  // namespace Vunel::BaseLib::Common
