/*
 * Turns drawing calls into running totals that a caller reads back and can zero with ResetCounts.
 * Nothing is rasterised: textures, colours and rectangles are ignored, and indices are counted
 * without being checked against the vertices. The size only feeds its getters and the blank image
 * from ReadPixels, so changing it leaves the totals alone.
 */
#pragma once

#include "Engine/Render/RenderBackend.h"

namespace Engine {

// Render backend that draws nothing and counts what it was asked to draw: the backend of logic
// tests. Depends on nothing.
class NullBackend final : public RenderBackend {
public:
    NullBackend(int width = 540, int height = 960) : m_Width(width), m_Height(height) {}

    std::string GetName() const override { return "null"; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    void SetSize(int width, int height) { m_Width = width; m_Height = height; }

    void Clear(Color32, const PixelRect* = nullptr) override { ++m_Clears; }
    void DrawTriangles(const Texture*, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const PixelRect* = nullptr) override {
        ++m_DrawCalls;
        m_Vertices += static_cast<long>(vertices.size());
        // Three indices make a triangle and the division drops any remainder: 7 indices count as
        // 2.
        m_Triangles += static_cast<long>(indices.size() / 3);
    }
    void Present() override { ++m_Presents; }
    // A blank image of the output size.
    std::shared_ptr<Texture> ReadPixels() override { return std::make_shared<Texture>(m_Width, m_Height); }

    long GetClears() const { return m_Clears; }
    long GetDrawCalls() const { return m_DrawCalls; }
    long GetVertices() const { return m_Vertices; }
    long GetTriangles() const { return m_Triangles; }
    long GetPresents() const { return m_Presents; }
    void ResetCounts() { m_Clears = m_DrawCalls = m_Vertices = m_Triangles = m_Presents = 0; }

private:
    int m_Width;
    int m_Height;
    long m_Clears = 0;
    long m_DrawCalls = 0;
    long m_Vertices = 0;
    long m_Triangles = 0;
    long m_Presents = 0;
};

}  // namespace Engine
