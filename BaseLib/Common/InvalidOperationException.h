#pragma once

#include <stdexcept>

namespace Vunel::BaseLib::Common {

// Raised when a collection is changed while one of its own walks is running (an observer list
// during a publication, a united collection during Release()). The change itself stands; the walk
// stops where it noticed it.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Vunel::BaseLib::Common
