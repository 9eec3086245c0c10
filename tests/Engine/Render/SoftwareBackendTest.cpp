#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/Backends/SdlBackend.h"
#include "Engine/Render/Backends/SoftwareBackend.h"

namespace {

using Engine::Color32;
using Engine::RenderVertex;

// Two triangles covering the pixel rectangle [x0, x1) x [y0, y1) in backend space (y down).
std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1, Color32 color = {255, 255, 255, 255}) {
    return {{x0, y0, color, 0, 0}, {x1, y0, color, 1, 0}, {x1, y1, color, 1, 1}, {x0, y1, color, 0, 1}};
}
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};

TEST(SoftwareBackend, DrawsTexturedAndColouredTrianglesInsideTheClip) {
    auto backend = Engine::CreateSoftwareBackend(8, 8);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->GetName(), "software");
    backend->Clear({0, 0, 0, 255});

    // Left half of the texture red, right half green; drawn over the top half of the output.
    Engine::Texture texture(2, 1);
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    texture.SetPixel(1, 0, {0, 255, 0, 255});
    texture.SetFilterMode(Engine::FilterMode::Point);
    const auto top = Quad(0, 0, 8, 4);
    backend->DrawTriangles(&texture, top, kQuadIndices);

    // A blue quad over everything, clipped to the bottom-right 2 x 2 pixels.
    const Engine::PixelRect clip{6, 6, 2, 2};
    backend->DrawTriangles(nullptr, Quad(0, 0, 8, 8, {0, 0, 255, 255}), kQuadIndices, &clip);

    const auto frame = backend->ReadPixels();
    ASSERT_EQ(frame->GetWidth(), 8);
    // ReadPixels gives a texture, so y counts from the bottom: backend row 0 is y = 7.
    EXPECT_EQ(frame->GetPixel(1, 6), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(6, 6), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(frame->GetPixel(1, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(7, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(frame->GetPixel(5, 2), (Color32{0, 0, 0, 255}));

    // Changing the texture re-uploads it on the next draw.
    texture.Fill({255, 255, 0, 255});
    backend->DrawTriangles(&texture, top, kQuadIndices);
    EXPECT_EQ(backend->ReadPixels()->GetPixel(1, 6), (Color32{255, 255, 0, 255}));
}

TEST(SoftwareBackend, BlendsWithStraightAlphaAndClearsAnArea) {
    auto backend = Engine::CreateSoftwareBackend(4, 4);
    backend->Clear({0, 0, 0, 255});
    const Engine::PixelRect area{0, 0, 2, 4};
    backend->Clear({200, 200, 200, 255}, &area);
    backend->DrawTriangles(nullptr, Quad(0, 0, 4, 4, {255, 0, 0, 128}), kQuadIndices);
    const auto frame = backend->ReadPixels();
    const Color32 overGrey = frame->GetPixel(0, 0);
    const Color32 overBlack = frame->GetPixel(3, 0);
    EXPECT_NEAR(overGrey.r, 227, 2);
    EXPECT_NEAR(overGrey.g, 99, 2);
    EXPECT_NEAR(overBlack.r, 128, 2);
    EXPECT_EQ(overBlack.g, 0);
}

TEST(SoftwareBackend, DestroyedTexturesAreReleasedAtPresent) {
    auto backend = Engine::CreateSoftwareBackend(4, 4);
    for (int i = 0; i < 3; ++i) {
        Engine::Texture texture(4, 4);
        texture.Fill({10, 20, 30, 255});
        backend->DrawTriangles(&texture, Quad(0, 0, 4, 4), kQuadIndices);
        backend->Present();  // the upload of the texture that just died goes here (ASan checks)
    }
    EXPECT_EQ(backend->ReadPixels()->GetPixel(0, 0), (Color32{10, 20, 30, 255}));
}

// The window backend on SDL's dummy video driver (its software renderer) draws textures as
// the headless backend does, and blends untextured geometry.
TEST(WindowBackend, DrawsLikeTheHeadlessBackend) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto windowed = Engine::CreateWindowBackend(window);
        ASSERT_TRUE(windowed);
        auto headless = Engine::CreateSoftwareBackend(16, 16);
        for (int round = 0; round < 2; ++round) {
            Engine::Texture texture(2, 2);
            texture.Fill({200, 100, 50, 255});
            texture.SetPixel(0, 0, {0, 0, 0, 0});
            for (Engine::RenderBackend* b : {windowed.get(), headless.get()}) {
                b->Clear({10, 20, 30, 255});
                b->DrawTriangles(&texture, Quad(0, 0, 16, 16), kQuadIndices);
                b->DrawTriangles(nullptr, Quad(4, 4, 12, 12, {0, 255, 0, 128}), kQuadIndices);
            }
            const auto a = windowed->ReadPixels();
            const auto b = headless->ReadPixels();
            // SDL's software blitter rounds translucent fills its own way: blended, not equal.
            const Engine::Color32 fill = a->GetPixel(8, 8);
            EXPECT_GT(fill.r, 30);
            EXPECT_LT(fill.r, 170);
            for (auto [x, y] : {std::pair{1, 1}, {14, 14}, {2, 13}}) {
                const Engine::Color32 pa = a->GetPixel(x, y), pb = b->GetPixel(x, y);
                EXPECT_NEAR(pa.r, pb.r, 2) << x << "," << y;
                EXPECT_NEAR(pa.g, pb.g, 2) << x << "," << y;
                EXPECT_NEAR(pa.b, pb.b, 2) << x << "," << y;
            }
            windowed->Present();  // the texture dies after this round: its upload is released
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(NullBackend, CountsWhatItIsAskedToDraw) {
    Engine::NullBackend backend(100, 50);
    backend.DrawTriangles(nullptr, Quad(0, 0, 1, 1), kQuadIndices);
    backend.Present();
    EXPECT_EQ(backend.GetDrawCalls(), 1);
    EXPECT_EQ(backend.GetTriangles(), 2);
    EXPECT_EQ(backend.ReadPixels()->GetWidth(), 100);
}

}  // namespace
