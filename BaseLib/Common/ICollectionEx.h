#pragma once

namespace Vunel::BaseLib::Common::Generic {

// The named home of helpers for generic collections; it has none yet. Static: never made.
class ICollectionEx {
public:
    ICollectionEx() = delete;
};

}  // namespace Vunel::BaseLib::Common::Generic
