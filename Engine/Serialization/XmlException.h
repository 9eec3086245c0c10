#pragma once

#include <stdexcept>

namespace Engine {

// Malformed XML, a refused construct (DOCTYPE, unknown entity), or content that does not fit the
// type it is read as.
class XmlException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
