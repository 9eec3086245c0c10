#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/Texture.h"

namespace {

using Engine::Color32;
using Engine::DrawBatcher;
using Engine::SpriteQuad;

constexpr int c_Size = 256;

// World space is the output's pixels (y up), as for an overlay.
Engine::CameraProjection Identity() {
    Engine::CameraProjection p;
    p.position = {c_Size * 0.5f, c_Size * 0.5f, -10.0f};
    p.orthographicSize = c_Size * 0.5f;
    p.aspect = 1.0f;
    p.pixelRect = Engine::Rect(0, 0, c_Size, c_Size);
    return p;
}

std::shared_ptr<Engine::Texture> Pattern(int size, std::uint8_t alpha) {
    auto t = std::make_shared<Engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y), 90, alpha});
    return t;
}

// An opaque picture over the middle of a backdrop and a translucent square: what it hides is cut
// out of the clips of the two under it (more draw calls), and the frame comes out bit for bit as
// when each piece is drawn before the next is known.
TEST(DrawBatcher, WhatALaterOpaquePieceHidesIsNotDrawnUnderIt) {
    const auto backdrop = Pattern(8, 255), glass = Pattern(4, 128), top = Pattern(8, 255);
    const Engine::PixelRect all{0, 0, c_Size, c_Size};
    const DrawBatcher::Placement placement{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    auto draw = [&](bool flushEach, int& drawCalls) {
        auto backend = Engine::CreateSoftwareBackend(c_Size, c_Size);
        DrawBatcher batcher(*backend, Identity());
        batcher.ClearFirst({255, 0, 255, 255}, all);
        struct Piece {
            const Engine::Texture* texture;
            SpriteQuad quad;
        };
        for (const Piece& p : {Piece{backdrop.get(), {{0, 0}, {c_Size, c_Size}, {0, 0}, {1, 1}}},
                               Piece{glass.get(), {{40, 40}, {200, 200}, {0, 0}, {1, 1}}},
                               Piece{top.get(), {{64, 64}, {192, 192}, {0, 0}, {1, 1}}}}) {
            batcher.AddQuads(p.texture, std::span(&p.quad, 1), placement, {255, 255, 255, 255}, std::span(&all, 1));
            if (flushEach) batcher.Flush();
        }
        batcher.Finish();
        drawCalls = batcher.GetDrawCalls();
        return backend->ReadPixels()->GetPixels32();
    };
    int cut = 0, whole = 0;
    const auto withCuts = draw(false, cut);
    const auto eachAlone = draw(true, whole);
    EXPECT_EQ(whole, 3);
    EXPECT_GT(cut, whole);
    EXPECT_TRUE(withCuts == eachAlone);
}

// Pieces drawn with the cover on top, all at once and each flushed alone (drawn before the next
// is known): the draws each way and the frames, which must be the same bit for bit.
struct Drawn {
    int drawCalls = 0;
    long triangles = 0;
    std::vector<Color32> pixels;
};
struct Piece {
    const Engine::Texture* texture;
    std::vector<SpriteQuad> quads;
    Color32 color = {255, 255, 255, 255};
};
Drawn DrawPieces(const std::vector<Piece>& pieces, bool flushEach) {
    const Engine::PixelRect all{0, 0, c_Size, c_Size};
    const DrawBatcher::Placement placement{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Drawn out;
    for (bool counting : {false, true}) {
        Engine::NullBackend null(c_Size, c_Size);
        auto software = Engine::CreateSoftwareBackend(c_Size, c_Size);
        Engine::RenderBackend& backend = counting ? static_cast<Engine::RenderBackend&>(null) : *software;
        backend.Clear({255, 0, 255, 255});
        DrawBatcher batcher(backend, Identity());
        for (const Piece& p : pieces) {
            batcher.AddQuads(p.texture, p.quads, placement, p.color, std::span(&all, 1));
            if (flushEach) batcher.Flush();
        }
        batcher.Finish();
        if (counting) {
            out.drawCalls = batcher.GetDrawCalls();
            out.triangles = null.GetTriangles();
        } else {
            out.pixels = software->ReadPixels()->GetPixels32();
        }
    }
    return out;
}

// What a cut would save is counted where the geometry is, not over its bounds: two strips at the
// sides of a picture are not cut round an opaque piece that lies between them, which would add
// draws and save nothing. A flat strip (one colour) under the piece is cut too, by its geometry:
// what is left of it goes out in the same draw, to the same pixels.
TEST(DrawBatcher, CutsOnlyWhatTheGeometryMeetsAndFlatQuadsByTheirGeometry) {
    const auto sides = Pattern(8, 200), top = Pattern(8, 255);
    auto flat = std::make_shared<Engine::Texture>(4, 4);
    flat->Fill({40, 160, 90, 120});
    const SpriteQuad cover{{64, 24}, {192, 232}, {0, 0}, {1, 1}};
    struct Case {
        const char* name;
        std::vector<Piece> under;
        int drawCalls;        // with the cover's
        long trianglesUnder;  // drawn of what lies under the cover, once cut
    };
    const std::vector<Case> cases = {
        {"strips at the sides",
         {{sides.get(), {{{0, 0}, {40, c_Size}, {0, 0}, {1, 1}}, {{216, 0}, {c_Size, c_Size}, {0, 0}, {1, 1}}}}},
         2,
         4},
        // Edges off the pixel grid; the cover takes the middle out of it: two quads left.
        {"a flat strip across", {{flat.get(), {{{10.3f, 100.6f}, {245.7f, 150.2f}, {0, 0}, {1, 1}}}}}, 2, 4},
        // The cover takes a bite out of its top: three quads left.
        {"a flat strip over the edge", {{flat.get(), {{{40.3f, 200.5f}, {220.7f, 250.2f}, {0, 0}, {1, 1}}}}}, 2, 6},
        // Wholly under the cover: not drawn at all.
        {"a flat square inside", {{flat.get(), {{{80.5f, 40.5f}, {170.5f, 200.5f}, {0, 0}, {1, 1}}}}}, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<Piece> pieces = c.under;
        pieces.push_back({top.get(), {cover}});
        const Drawn together = DrawPieces(pieces, false), alone = DrawPieces(pieces, true);
        EXPECT_EQ(together.drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(together.triangles, c.trianglesUnder + 2) << c.name;
        EXPECT_TRUE(together.pixels == alone.pixels) << c.name;
    }
}

}  // namespace
