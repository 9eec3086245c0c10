#pragma once

#include <span>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Render/CameraProjection.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/SpriteGeometry.h"

namespace Engine {

// Turns world-space geometry seen by one camera into backend draws. Geometry is held until
// Flush, so that what a later opaque piece hides (an axis-aligned quad over opaque texels in an
// opaque colour) is cut out of the clips of the pieces before it: no pixel is shaded for
// nothing. Then consecutive pieces with the same texture and one same clip rectangle go out as
// one draw call; geometry clipped to several rectangles (a mask, the outside of a mask, what is
// left around the opaque pieces over it) is drawn once per rectangle.
class DrawBatcher {
public:
    DrawBatcher(RenderBackend& backend, const CameraProjection& projection);

    // The local-to-world placement of the geometry that follows.
    struct Placement {
        Vector3 origin;
        Vector3 right;  // world vector of local +x (scaled)
        Vector3 up;     // world vector of local +y (scaled)
    };

    // Pieces in local space, textured (uv normalised, v up) or vertex-coloured (null texture).
    void AddQuads(const Texture* texture, std::span<const SpriteQuad> quads, const Placement& placement,
                  Color32 color, std::span<const PixelRect> clips);
    // Triangles with world positions; uv normalised with v up.
    struct WorldVertex {
        Vector3 position;
        Color32 color;
        Vector2 uv;
    };
    void AddTriangles(const Texture* texture, std::span<const WorldVertex> vertices, std::span<const int> indices,
                      std::span<const PixelRect> clips);

    // Clears `area` before the first draw, unless that draw hides all of it (an opaque backdrop
    // over the whole view), so its pixels are not written twice. Finish issues it if nothing drew.
    void ClearFirst(Color32 color, const PixelRect& area);

    // Issues everything added so far.
    void Flush();
    // Flush, then the clear asked for if no draw came.
    void Finish();
    int GetDrawCalls() const { return m_DrawCalls; }

    // Backend-space pixel rectangle of a screen-space (y up) rectangle.
    static PixelRect ToBackendRect(const Rect& screen, int outputHeight);
    // `from` minus `cut`: up to four disjoint rectangles.
    static void Subtract(const PixelRect& from, const PixelRect& cut, std::vector<PixelRect>& out);
    // Adds `r` to `rects`, joined with any it continues (the same columns just above or below, the
    // same rows just left or right), so that the union is the same in fewer rectangles.
    static void AddJoined(std::vector<PixelRect>& rects, PixelRect r);

private:
    // The pixels one quad or triangle may touch, and the share of them it covers.
    struct Extent {
        PixelRect box;
        float fill = 1.0f;
    };
    // A piece held until Flush: ranges of the arrays below.
    struct Piece {
        const Texture* texture;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount, firstClip, clipCount, firstCover, coverCount,
            firstExtent, extentCount;
        PixelRect bounds;  // every pixel its geometry may touch
        bool flatQuads;    // untextured quads (four corners, six indices each), one colour each
    };
    // Holds the piece in m_Vertices and m_Indices; `covers` are the pixels it paints opaque.
    // `quads`: the indices come six to a quad, so extents are found a quad at a time.
    void Hold(const Texture* texture, std::span<const PixelRect> clips, std::span<const PixelRect> covers, bool quads);
    // Cuts what later pieces hide out of the geometry of a piece of flat quads: an axis-aligned
    // quad of one colour less a rectangle of whole pixels is a few smaller quads that shade
    // exactly the pixels left, in the same draw, where a cut clip would add draws.
    void CutFlatQuads(Piece& p, const std::vector<PixelRect>& hidden);
    // What of `clip` is left to draw of piece `p` under the pixels later pieces hide: `clip`
    // itself, or the parts of it not hidden that the geometry reaches, when that saves more than
    // the draws it adds cost. Nothing when the geometry reaches none of it.
    void ClipsLeft(const Piece& p, const PixelRect& clip, const std::vector<PixelRect>& hidden,
                   std::vector<PixelRect>& out);
    void Submit(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                std::span<const PixelRect> clips);
    void FlushBatch();
    RenderVertex ToBackend(Vector3 world, Color32 color, Vector2 uv) const;

    RenderBackend& m_Backend;
    CameraProjection m_Projection;
    float m_OutputHeight;
    // Geometry of the piece being added, in backend space.
    std::vector<RenderVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<PixelRect> m_Covers;
    // Pieces held.
    std::vector<Piece> m_Pieces;
    std::vector<RenderVertex> m_HeldVertices;
    std::vector<int> m_HeldIndices;
    std::vector<PixelRect> m_HeldClips;
    std::vector<PixelRect> m_HeldCovers;
    std::vector<Extent> m_HeldExtents;
    std::vector<PixelRect> m_Cut, m_CutScratch;  // ClipsLeft's
    DrawCosts m_Costs;
    // The pending batch.
    const Texture* m_BatchTexture = nullptr;
    PixelRect m_BatchClip;
    std::vector<RenderVertex> m_BatchVertices;
    std::vector<int> m_BatchIndices;
    int m_DrawCalls = 0;
    bool m_ClearPending = false;
    Color32 m_ClearColor;
    PixelRect m_ClearArea;
};

}  // namespace Engine
