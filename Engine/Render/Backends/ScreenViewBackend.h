#pragma once

#include <vector>

#include "Engine/Render/RenderBackend.h"

namespace Engine {

// A part of another backend's output seen as a whole output of its own: the pillarboxed screen
// inside a wider window (Screen::GetRectInOutput). Draws and clears are moved into the part and
// never leave it; presenting and reading pixels are the whole output's business, left to the
// backend underneath.
class ScreenViewBackend final : public RenderBackend {
public:
    // `area` in the output's backend space (top-left origin, y down).
    ScreenViewBackend(RenderBackend& output, const PixelRect& area) : m_Output(output), m_Area(area) {}

    std::string GetName() const override { return m_Output.GetName(); }
    int GetWidth() const override { return m_Area.width; }
    int GetHeight() const override { return m_Area.height; }

    void Clear(Color32 color, const PixelRect* area = nullptr) override;
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const PixelRect* clip = nullptr) override;
    void Present() override {}
    std::shared_ptr<Texture> ReadPixels() override { return m_Output.ReadPixels(); }
    DrawCosts GetDrawCosts() const override { return m_Output.GetDrawCosts(); }

private:
    PixelRect ToOutput(const PixelRect* rect) const;

    RenderBackend& m_Output;
    PixelRect m_Area;
    std::vector<RenderVertex> m_Moved;
};

}  // namespace Engine
