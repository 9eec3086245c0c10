#pragma once

#include <memory>
#include <span>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// Backend space is the output image's: pixels, origin at the top-left, y down; texture
// coordinates likewise have v = 0 at the top row. The draw list converts from world space.
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color{255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    // Every pixel geometry within [x0, x1] x [y0, y1] may touch (whole pixels round it), or
    // everything when a bound is not a sane number (a NaN corner): such geometry is never
    // found to miss a pixel.
    static PixelRect Around(float x0, float y0, float x1, float y1);
};

// What a backend's work costs, in one unit of its own: a draw call that changes what the one
// before it drew with (its clip, texture or blending), and a pixel shaded, sampled from a texture
// or flat. The draw batcher weighs them when it cuts hidden pixels out of a draw.
struct DrawCosts {
    float perDraw = 1024.0f;
    float perTexturedPixel = 1.0f;
    float perFlatPixel = 1.0f;
};

// Where frames are drawn: a window, an image in memory, or nowhere. Colour is blended with
// straight (non-premultiplied) alpha; texture coordinates are clamped, so repeating textures
// are split into tiles before they reach a backend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // What draws: "software", "null", or the SDL renderer driver of a window ("opengl", ...).
    virtual std::string GetName() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;

    // Clears the whole output, or only `area`.
    virtual void Clear(Color32 color, const PixelRect* area = nullptr) = 0;
    // Triangles from `indices` (three per triangle) into `vertices`; a null texture draws vertex
    // colours only. Nothing outside `clip` is touched when it is given.
    virtual void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, const PixelRect* clip = nullptr) = 0;
    // Shows the frame (a window) or finishes it. Read pixels before presenting.
    virtual void Present() = 0;
    // The current output as a texture (bottom row first, like every texture).
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    virtual DrawCosts GetDrawCosts() const { return {}; }
};

}  // namespace Engine
