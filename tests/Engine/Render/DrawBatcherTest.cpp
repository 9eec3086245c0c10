#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

}  // namespace
