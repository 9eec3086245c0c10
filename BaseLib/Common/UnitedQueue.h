#pragma once

#include "BaseLib/Common/UnitedCollection.h"

namespace Vunel::BaseLib::Common {

// The queue form: first in, first out (index 0 is the head), no duplicates; an instance can also
// be taken out of the middle, keeping the order of the others.
template <class T>
using UnitedQueue = UnitedVector<T, Framework::UnitedCollectionMode::Queue>;

}  // namespace Vunel::BaseLib::Common
