#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RenderBackend;

// "--screenshot FILE" (after the last frame) and "FILE@FRAME" (when frame FRAME, counted from
// 1, has been drawn). The file is a PNG of the output's size.
struct ScreenshotRequest {
    std::string file;
    int frame = 0;  // 0: at the end
};

class Screenshot {
public:
    // Nullopt for an empty file name or a FRAME that is not a whole number >= 1. A name that
    // itself contains '@' is taken whole when what follows the last '@' reads as the rest of a
    // name ("a@2x.png", "dir@1/shot.png"); after a ".png", or with no '.' or '/' in it, it must
    // be a frame ("shot.png@abc" is refused, not written as a file of that name).
    static std::optional<ScreenshotRequest> Parse(std::string_view argument);

    // Replaces any pending request.
    static void Request(ScreenshotRequest request);
    static bool IsPending();
    // Draws the current scene once more and writes it; what the application calls after its
    // last frame. A request for a frame that never came is taken then too (with a warning).
    // True when the last request was written, or there was none.
    static bool Finish();
    // Writes the current output to `file` now (after drawing, before presenting).
    static bool Capture(RenderBackend& backend, const std::string& file);

    // RenderPipeline, after drawing frame `frame` and before presenting it.
    static void OnFrameDrawn(RenderBackend& backend, int frame);
    // Whether the last request was written (false if pending or failed).
    static bool WasWritten();
};

}  // namespace Engine
