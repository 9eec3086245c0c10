#pragma once

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "BaseLib/Common/ObjectEx.h"

namespace Vunel::BaseLib::Common {

namespace Detail {
// One time-seeded generator per helper family, not locked: callers are on the frame loop.
template <class Family>
std::mt19937& FamilyRandom() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
// k uniform in [0, n).
template <class Family>
std::size_t Draw(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(FamilyRandom<Family>());
}
}  // namespace Detail

namespace IListEx {
struct RandomFamily;

// Not empty and no element is a null reference.
template <class T>
bool IsValid(const std::vector<T>& list) {
    return !list.empty() && std::none_of(list.begin(), list.end(), [](const T& e) { return ObjectEx::IsNull(e); });
}

template <class T>
bool IsValid(const std::vector<T>& list, int expectLength) {
    return expectLength >= 0 && list.size() == static_cast<std::size_t>(expectLength) && IsValid(list);
}

// In place: while n > 1, k = random [0, n), n = n - 1, swap elements k and n.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1;) {
        const std::size_t k = Detail::Draw<RandomFamily>(n);
        --n;
        std::swap(list[k], list[n]);
    }
}
}  // namespace IListEx

namespace Generic::IListEx {
struct RandomFamily;

// A uniformly random element not contained in except; the default for an empty list. When every
// element is excepted the call fails (std::invalid_argument).
template <class T>
T GetRandomExcept(const std::vector<T>& list, const std::vector<T>& except) {
    if (list.empty()) return T{};
    std::vector<const T*> candidates;
    for (const T& e : list)
        if (std::find(except.begin(), except.end(), e) == except.end()) candidates.push_back(&e);
    if (candidates.empty()) throw std::invalid_argument("GetRandomExcept: every element is excepted");
    return *candidates[Detail::Draw<RandomFamily>(candidates.size())];
}
}  // namespace Generic::IListEx

}  // namespace Vunel::BaseLib::Common
