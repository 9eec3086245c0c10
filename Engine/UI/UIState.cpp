#include "Engine/UI/UIState.h"

#include "Engine/Core/StateReset.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

namespace {
// The scene's reset deletes the canvases without the OnDisable that would take them off.
const StateReset c_Reset{ResetStage::Modules, [] { UIState::Get() = UIState(); }};
}  // namespace

UIState& UIState::Get() {
    static UIState s;
    return s;
}

}  // namespace Engine
