#pragma once

#include <vector>

namespace Engine {

class Camera;
struct CameraProjection;
class RenderBackend;
struct CanvasLayer;

// Draws canvas layers through the render pipeline's passes.
class UIRenderer {
public:
    // Adds the camera pass and the overlay pass (once).
    static void Install();
    // The overlay layers, as the overlay pass draws them (tests call it with their own backend).
    static void DrawOverlays(RenderBackend& backend);
    // The camera and world canvases seen by `camera`.
    static void DrawForCamera(Camera& camera, RenderBackend& backend);
};

}  // namespace Engine
