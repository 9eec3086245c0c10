#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Render/RenderBackend.h"

namespace Engine {

class Camera;

// Draws the scene each frame (frame step 9). The draw list is collected afresh every frame:
// first the whole output is cleared to black (so letterbox and pillarbox bars stay black; skipped
// when the first camera clears all of an unpillarboxed output in its own colour, so no pixel is
// cleared twice), then, inside the screen (Screen::GetRectInOutput: the whole output unless
// pillarboxed), for each enabled camera by depth: its PreCull event, its clear (left out when the
// first thing drawn hides the whole viewport with opaque pixels), the world renderers sorted by sorting
// layer, order, distance and creation (sorting groups as units; masks as clip rectangles), and
// the camera passes (canvases drawn by a camera); after all cameras the overlay passes (screen
// canvases); then a due screenshot is taken and the frame presented.
class RenderPipeline {
public:
    using PassId = std::uint64_t;
    using CameraPass = std::function<void(Camera& camera, RenderBackend& backend)>;
    using OverlayPass = std::function<void(RenderBackend& backend)>;

    // Makes `backend` the output (null: none) and, the first time, joins the frame loop's
    // render step.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend* GetBackend();
    // The application's output: the window's renderer when the platform has a window, else a
    // software renderer of the configured size (headless). False, logged, if none can be made.
    static bool InstallForApplication();
    // Drops the backend and leaves the frame loop.
    static void Shutdown();

    // One frame: draw, screenshot if one is due, present. What the render step runs.
    static void RenderFrame();
    // Draws the current scene without presenting (a final screenshot).
    static void DrawFrame();
    // Clears the whole screen, whatever the viewports; for PreCull handlers.
    static void ClearScreen(Color color);

    static PassId AddCameraPass(CameraPass pass);
    static PassId AddOverlayPass(OverlayPass pass);
    static void RemovePass(PassId id);

    // Frames presented so far (1 during the first RenderFrame).
    static int GetFrameCount();
    struct Stats {
        int cameras = 0;
        int renderers = 0;
        int drawCalls = 0;
    };
    static Stats GetLastStats();
};

}  // namespace Engine
