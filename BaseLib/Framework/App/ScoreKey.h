#pragma once

#include <cstdint>
#include <string>

#include "Engine/Serialization/DotNetCollections.h"

namespace Vunel::BaseLib::Framework {

// The score keys in use. The panels read Score.
enum class ScoreKey : int32_t { None = 0, Count = 1, HitBullseye = 2, Score = 3 };

// A boxed enumeration value, as score records key by it: the enum's full type name and its
// value. Keys of different enum types never match, even with equal values.
using EnumKey = Engine::Serialization::EnumValue;

// The full type name a boxed enum carries in record files; specialise for other key enums.
template <class E>
struct EnumTypeName;
template <>
struct EnumTypeName<ScoreKey> {
    static constexpr const char* Value = "Vunel.BaseLib.Framework.ScoreKey";
};

template <class E>
EnumKey BoxEnum(E value) {
    return EnumKey{EnumTypeName<E>::Value, static_cast<int64_t>(value)};
}

}  // namespace Vunel::BaseLib::Framework
