#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "BaseLib/Common/IListEx.h"

namespace Vunel::BaseLib::Common {

template <class T>
struct EnumMember {
    std::string_view Name;
    T Value;
};

// The member table of an enumeration, in declaration order. Each enumeration that EnumEx serves
// specialises it:
//   template <> struct EnumTraits<GameState> {
//       static constexpr std::array<EnumMember<GameState>, 17> Members{{{"None", GameState::None}, ...}};
//   };
template <class T>
struct EnumTraits;

namespace EnumEx {
struct RandomFamily;

// A uniformly random member of T (the argument only names the type); with excludeNone the first
// member named "None" is left out. Needs at least one member left (std::invalid_argument).
template <class T>
T Random(T /*enumInstance*/, bool excludeNone) {
    std::vector<T> candidates;
    bool skipped = false;
    for (const auto& member : EnumTraits<T>::Members) {
        if (excludeNone && !skipped && member.Name == "None") {
            skipped = true;
            continue;
        }
        candidates.push_back(member.Value);
    }
    if (candidates.empty()) throw std::invalid_argument("EnumEx::Random: no member to draw");
    return candidates[Detail::Draw<RandomFamily>(candidates.size())];
}

// The member's name, empty for a value outside the table.
template <class T>
std::string_view NameOf(T value) {
    for (const auto& member : EnumTraits<T>::Members)
        if (member.Value == value) return member.Name;
    return {};
}
}  // namespace EnumEx

}  // namespace Vunel::BaseLib::Common
