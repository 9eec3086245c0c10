#pragma once

#include <algorithm>
#include <vector>

#include "BaseLib/Common/ObjectEx.h"

namespace Vunel::BaseLib::Common::ListEx {

// Appends item unless it is a null reference or an equal item is already in the list.
template <class T, class U>
void AddEx(std::vector<T>& list, U&& item) {
    if (ObjectEx::IsNull(item)) return;
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(std::forward<U>(item));
}

template <class T, class Items>
void AddRangeEx(std::vector<T>& list, const Items& items) {
    for (const auto& item : items) AddEx(list, item);
}

}  // namespace Vunel::BaseLib::Common::ListEx
