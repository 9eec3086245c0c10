#pragma once

#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class PointerEventData;

// Process-wide state of the UI layer (frame-loop thread only).
struct UIState {
    std::vector<Canvas*> canvases;  // enabled canvases, in enabling order
    std::vector<std::unique_ptr<PointerEventData>> pointers;

    static UIState& Get();
};

}  // namespace Engine
