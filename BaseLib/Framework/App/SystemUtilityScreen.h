#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"

namespace Vunel::BaseLib::Framework {

// A picture in memory: Width x Height pixels, bottom row first, left to right (the order the
// screen and textures use).
struct SnapshotImage {
    int Width = 0;
    int Height = 0;
    std::vector<Engine::Color32> Pixels;
};

// What screenshots need from the render layer, which installs it with
// SystemUtility::SetScreen. Frame-loop thread.
class ISnapshotScreen {
public:
    virtual ~ISnapshotScreen() = default;
    // Writes a PNG of the screen to path once the current frame is drawn.
    virtual void CaptureScreenshot(const std::string& path) = 0;
    // The whole drawn screen (call after the frame is drawn); nullopt when nothing is drawn.
    virtual std::optional<SnapshotImage> ReadScreen() = 0;
    // Encodes the image as PNG into path, replacing a file there; false on failure.
    virtual bool WritePng(const SnapshotImage& image, const std::string& path) = 0;
};

}  // namespace Vunel::BaseLib::Framework
