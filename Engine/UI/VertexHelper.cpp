/*
 * Accumulates a mesh as vertices, an index list and texture sections, where each triangle added
 * extends the section begun last, so a section must be begun before the triangles it is to cover.
 */
#include "Engine/UI/VertexHelper.h"

namespace Engine {

void VertexHelper::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Sections.clear();
}

UIVertex VertexHelper::PopulateUIVertex(int index) const {
    if (index < 0 || index >= GetCurrentVertCount()) return {};
    return m_Vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= GetCurrentVertCount()) return;
    m_Vertices[static_cast<std::size_t>(index)] = vertex;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
    // Triangles added before a section is begun belong to none.
    if (!m_Sections.empty()) m_Sections.back().indexCount += 3;
}

void VertexHelper::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    // Taken before the four vertices go in: with 8 already present, the triangles are 8, 9, 10 and
    // 8, 10, 11, sharing the diagonal from bottom-left to top-right.
    const int base = GetCurrentVertCount();
    AddVert({Vector3(min.x, min.y, 0.0f), color, uvMin});
    AddVert({Vector3(min.x, max.y, 0.0f), color, Vector2(uvMin.x, uvMax.y)});
    AddVert({Vector3(max.x, max.y, 0.0f), color, uvMax});
    AddVert({Vector3(max.x, min.y, 0.0f), color, Vector2(uvMax.x, uvMin.y)});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void VertexHelper::BeginSection(const Texture* texture) {
    m_Sections.push_back({texture, GetCurrentIndexCount(), 0});
}

}  // namespace Engine
