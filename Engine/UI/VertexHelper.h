#pragma once

#include <span>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Texture;

// One vertex of a UI mesh: position in the graphic's local space (canvas units), colour, and
// texture coordinates normalised over the texture (v = 0 at the bottom row).
struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

// The mesh a graphic builds, which mesh effects may then edit: vertices, triangles (three
// indices each), and sections naming the texture of a run of indices (a rich-text line mixes
// glyphs and sprites). Indices past a section's end use the graphic's main texture.
class VertexHelper {
public:
    struct Section {
        const Texture* texture = nullptr;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    int GetCurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int GetCurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }
    // Out-of-range indices read a default vertex / are ignored.
    UIVertex PopulateUIVertex(int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    // A quad of four vertices in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
    // Starts a run of triangles drawn with `texture`.
    void BeginSection(const Texture* texture);

    std::span<const UIVertex> GetVertices() const { return m_Vertices; }
    std::span<const int> GetIndices() const { return m_Indices; }
    std::span<const Section> GetSections() const { return m_Sections; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<Section> m_Sections;
};

}  // namespace Engine
