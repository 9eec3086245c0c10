#pragma once

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// A polyline of flat-coloured segments. Points are world positions when useWorldSpace is set
// (the default), else local to the transform. The width (world units) and colour run linearly
// from the first point to the last, measured by point index.
class LineRenderer final : public Renderer {
public:
    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);  // out-of-range indices are ignored
    void SetPositions(const std::vector<Vector3>& positions) { m_Positions = positions; }
    const std::vector<Vector3>& GetPositions() const { return m_Positions; }

    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    float GetStartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    void SetWidth(float width) { m_StartWidth = m_EndWidth = width; }
    Color GetStartColor() const { return m_StartColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    Color GetEndColor() const { return m_EndColor; }
    void SetEndColor(Color color) { m_EndColor = color; }

    void Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) override;

private:
    std::vector<Vector3> m_Positions;
    bool m_UseWorldSpace = true;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
    std::vector<DrawBatcher::WorldVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace Engine
