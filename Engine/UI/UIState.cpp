#include "Engine/UI/UIState.h"

#include "Engine/UI/PointerEventData.h"

namespace Engine {

UIState& UIState::Get() {
    static UIState s;
    return s;
}

}  // namespace Engine
