#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Common::ObjectEx {

namespace Detail {
template <class T> struct Nullable : std::false_type {};
template <class T> struct Nullable<T*> : std::true_type {};
template <> struct Nullable<std::nullptr_t> : std::true_type {};
template <class T> struct Nullable<Engine::Ref<T>> : std::true_type {};
template <class T> struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct Nullable<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct Nullable<std::function<T>> : std::true_type {};
template <class T> struct Nullable<std::optional<T>> : std::true_type {};
}  // namespace Detail

// The helpers' notion of "a null reference": pointers, Refs (null or destroyed), smart pointers,
// empty functions and optionals. Plain values (numbers, enums, strings, structs) always count as
// present.
template <class T>
bool IsNull(const T& value) {
    if constexpr (Detail::Nullable<std::remove_cvref_t<T>>::value) return !static_cast<bool>(value);
    else return false;
}

}  // namespace Vunel::BaseLib::Common::ObjectEx
