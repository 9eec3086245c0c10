#pragma once

#include <cstdint>

namespace Vunel::BaseLib::Framework {

// Keys of the run-time registries (RuntimeData<T>). The misspelt MainCamrea is the key's real
// name; keep it.
enum class RuntimeKey : std::int32_t {
    None = 0,
    MainCamrea = 1,
    MainBehaviour = 2,
    UICanvas = 3,
    UICanvasRectTrans = 4,
};

}  // namespace Vunel::BaseLib::Framework
