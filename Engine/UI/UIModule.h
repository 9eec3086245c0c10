#pragma once

namespace Engine {

// Joins the UI layer to the frame loop: the input step turns this frame's pointer events
// (platform and input script) into UI events, and the render layer draws the canvases (camera
// canvases in their camera's pass, overlays after every camera). Idempotent.
class UIModule {
public:
    static void Install();
    static bool IsInstalled();
};

}  // namespace Engine
