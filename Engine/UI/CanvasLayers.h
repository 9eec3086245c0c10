#pragma once

#include <vector>

#include "Engine/UI/Canvas.h"

namespace Engine {

class Camera;
class Graphic;

// The graphics of one root canvas, or of a nested canvas that overrides sorting, in drawing
// order (hierarchy order, depth first).
struct CanvasLayer {
    Canvas* root = nullptr;
    Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Camera* camera = nullptr;  // the event camera; null for overlays
    int sortingOrder = 0;
    int sequence = 0;          // collection order, the last tie-break
    std::vector<Graphic*> graphics;
};

// Every enabled canvas's active graphics, bottom layer first: camera and world canvases by
// their camera's depth, then sorting order; overlay canvases above them all, by sorting order.
// The returned list (and the layers) are reused by the next call.
const std::vector<const CanvasLayer*>& CollectCanvasLayers();

}  // namespace Engine
