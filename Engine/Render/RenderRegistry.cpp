#include "Engine/Render/RenderRegistry.h"

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
// The scene's reset deletes its objects without the OnDisable that would empty the lists.
const StateReset c_Reset{ResetStage::Modules, [] { RenderRegistry::Get() = RenderRegistry(); }};
}  // namespace

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace Engine
