#pragma once

#include "BaseLib/Common/UnitedCollection.h"

namespace Vunel::BaseLib::Common {

// The list form: instances in insertion order, no duplicates.
template <class T>
using UnitedList = UnitedVector<T, Framework::UnitedCollectionMode::List>;

}  // namespace Vunel::BaseLib::Common
