#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>
#include <vector>

#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/Backends/SdlRendererBackend.h"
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

// A rotated grid of quads in one translucent colour over black: a pixel blended twice shows as
// an overlap, one left black inside the grid as a gap. Drawn as quads (consecutive triangle
// pairs) and as lone triangles (each quad's halves far apart in the list).
TEST(SoftwareBackend, RotatedQuadsAndTrianglesShareEdgesWithoutGapsOrOverlaps) {
    struct Case {
        float degrees;
        bool pairs;
    };
    for (const Case c : {Case{30, true}, Case{30, false}, Case{-61.7f, true}, Case{90, false}, Case{7, true}}) {
        auto backend = Engine::CreateSoftwareBackend(64, 64);
        backend->Clear({0, 0, 0, 255});
        const float a = c.degrees * 3.14159265f / 180.0f, size = 7.3f, ox = 31.7f, oy = 4.2f;
        const float e1x = std::cos(a) * size, e1y = std::sin(a) * size, e2x = -e1y, e2y = e1x;
        const int n = 5;
        std::vector<RenderVertex> v;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                v.push_back({ox + i * e1x + j * e2x - n * size / 2, oy + i * e1y + j * e2y, {255, 0, 0, 128}, 0, 0});
        std::vector<int> first, second;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int p = j * (n + 1) + i, q = p + 1, r = p + n + 2, s = p + n + 1;
                first.insert(first.end(), {p, q, r});
                second.insert(second.end(), {p, r, s});
                if (c.pairs) first.insert(first.end(), {p, r, s});
            }
        if (!c.pairs) first.insert(first.end(), second.begin(), second.end());
        backend->DrawTriangles(nullptr, v, first);
        const auto frame = backend->ReadPixels();
        int inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int r = frame->GetPixel(x, 63 - y).r;
                ASSERT_TRUE(r == 0 || r == 128) << c.degrees << ": overlap at " << x << "," << y;
                // Grid coordinates of the pixel centre; a pixel well inside must be covered.
                const float dx = x + 0.5f - (ox - n * size / 2), dy = y + 0.5f - oy;
                const float det = e1x * e2y - e2x * e1y;
                const float gi = (dx * e2y - dy * e2x) / det, gj = (dy * e1x - dx * e1y) / det;
                const float margin = 1.0f / size;
                if (gi > margin && gi < n - margin && gj > margin && gj < n - margin) {
                    ++inside;
                    ASSERT_EQ(r, 128) << c.degrees << ": gap at " << x << "," << y;
                }
            }
        EXPECT_GT(inside, 300) << c.degrees;
    }
}

// Texture coordinates turned a quarter: texture rows run along the output's columns. Then a
// gradient quad at an angle, and quads partly off the output, clipped, or with a NaN corner.
TEST(SoftwareBackend, RotatedQuadsSampleTexelsAndColoursAndStayInsideTheClip) {
    auto backend = Engine::CreateSoftwareBackend(8, 8);
    backend->Clear({0, 0, 0, 255});
    Engine::Texture texture(4, 4);
    for (int row = 0; row < 4; ++row)  // top-down rows
        for (int col = 0; col < 4; ++col)
            texture.SetPixel(col, 3 - row, {static_cast<std::uint8_t>(col * 60), static_cast<std::uint8_t>(row * 60), 7, 255});
    const std::vector<RenderVertex> turned = {{0, 0, {255, 255, 255, 255}, 0, 1},
                                              {8, 0, {255, 255, 255, 255}, 0, 0},
                                              {8, 8, {255, 255, 255, 255}, 1, 0},
                                              {0, 8, {255, 255, 255, 255}, 1, 1}};
    backend->DrawTriangles(&texture, turned, kQuadIndices);
    auto frame = backend->ReadPixels();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color32 p = frame->GetPixel(x, 7 - y);
            EXPECT_EQ(p, (Color32{static_cast<std::uint8_t>(y / 2 * 60), static_cast<std::uint8_t>((3 - x / 2) * 60), 7, 255}))
                << x << "," << y;
        }

    // A diamond shaded red to blue from left to right.
    auto big = Engine::CreateSoftwareBackend(64, 64);
    big->Clear({0, 0, 0, 255});
    const Color32 red{250, 0, 0, 255}, purple{125, 0, 125, 255}, blue{0, 0, 250, 255};
    big->DrawTriangles(nullptr, std::vector<RenderVertex>{{0, 32, red}, {32, 0, purple}, {64, 32, blue}, {32, 64, purple}},
                       kQuadIndices);
    frame = big->ReadPixels();
    auto at = [&](int x, int y) { return frame->GetPixel(x, 63 - y); };
    for (auto [x, y] : {std::pair{3, 32}, {32, 32}, {60, 31}, {32, 5}, {20, 50}}) {
        const float t = (static_cast<float>(x) + 0.5f) / 64.0f;
        EXPECT_NEAR(at(x, y).r, 250 * (1 - t), 1) << x << "," << y;
        EXPECT_NEAR(at(x, y).b, 250 * t, 1) << x << "," << y;
    }
    EXPECT_EQ(at(1, 1), (Color32{0, 0, 0, 255}));

    // Reaching far past every side of the output, clipped to a rectangle; then a corner that is NaN.
    big->Clear({0, 0, 0, 255});
    const Engine::PixelRect clip{10, 20, 30, 15};
    const Color32 opaque{255, 0, 0, 255};
    const float far = 1e30f;
    const std::vector<RenderVertex> huge = {{-far, 32, opaque}, {32, -far, opaque}, {far, 32, opaque}, {32, far, opaque}};
    big->DrawTriangles(nullptr, huge, kQuadIndices, &clip);
    auto withNan = huge;
    withNan[2].x = std::nanf("");
    big->DrawTriangles(nullptr, withNan, kQuadIndices);
    frame = big->ReadPixels();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inClip = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
            ASSERT_EQ(at(x, y).r, inClip ? 255 : 0) << x << "," << y;
        }
}

// A palette image is sampled through its colours: every way of drawing it (at its own size,
// scaled, flipped, tinted, turned, shaded) gives the pixels its RGBA twin gives, translucent or opaque.
TEST(SoftwareBackend, APaletteImageDrawsAsItsRgbaTwin) {
    const Color32 white{255, 255, 255, 255};
    const Color32 tint{200, 100, 50, 255};
    const std::vector<std::vector<RenderVertex>> draws = {
        Quad(3, 2, 9, 7),                                                             // texel per pixel
        Quad(0, 0, 23, 17),                                                           // scaled
        {{20, 1, white, 0, 0}, {2, 1, white, 1, 0}, {2, 9, white, 1, 1}, {20, 9, white, 0, 1}},  // flipped
        Quad(1, 1, 13, 11, tint),                                                     // tinted
        {{12, 0, white, 0, 0}, {23, 11, white, 1, 0}, {12, 22, white, 1, 1}, {1, 11, white, 0, 1}},  // turned
        {{0, 0, white, 0, 0}, {20, 2, tint, 1, 0}, {22, 20, {0, 90, 255, 200}, 1, 1}, {1, 18, white, 0, 1}},  // shaded
    };
    for (const bool opaque : {false, true}) {
        Engine::Texture::Decoded decoded;
        decoded.width = 6;
        decoded.height = 5;
        decoded.palette.assign(256, Color32{0, 0, 0, 255});
        for (int i = 0; i < 7; ++i)
            decoded.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 30),
                                                            static_cast<std::uint8_t>(i * 7),
                                                            static_cast<std::uint8_t>(opaque ? 255 : i * 42)};
        for (int i = 0; i < 30; ++i) decoded.indices.push_back(static_cast<std::uint8_t>(i * 5 % 7));
        const auto indexed = Engine::Texture::FromDecoded(std::move(decoded));
        ASSERT_TRUE(indexed);
        ASSERT_NE(indexed->GetIndexed().indices, nullptr);
        Engine::Texture rgba(6, 5);
        rgba.SetPixels32(indexed->GetPixels32());
        indexed->ReleasePixels();  // drawn from its indices, not RGBA made of them
        for (std::size_t d = 0; d < draws.size(); ++d) {
            std::vector<Color32> frames[2];
            for (int k = 0; k < 2; ++k) {
                auto backend = Engine::CreateSoftwareBackend(24, 24);
                backend->Clear({90, 90, 90, 255});
                backend->DrawTriangles(k == 0 ? indexed.get() : &rgba, draws[d], kQuadIndices);
                frames[k] = backend->ReadPixels()->GetPixels32();
            }
            EXPECT_EQ(frames[0], frames[1]) << "draw " << d << (opaque ? " opaque" : " translucent");
            EXPECT_NE(frames[0], std::vector<Color32>(24 * 24, Color32{90, 90, 90, 255})) << "draw " << d;
        }
    }
}

// The window backend on SDL's dummy video driver (its software renderer) draws textures as
// the headless backend does, and blends untextured geometry.
TEST(WindowBackend, DrawsLikeTheHeadlessBackend) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto windowed = Engine::CreateSdlRendererBackend(window);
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

// A hidden window on SDL's dummy video driver, torn down with its backend.
struct DummyWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::RenderBackend> backend;
    explicit DummyWindow(int size = 8) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("test", 0, 0, size, size, SDL_WINDOW_HIDDEN);
        if (window) backend = Engine::CreateSdlRendererBackend(window);
    }
    ~DummyWindow() {
        backend.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The pixel on screen, read behind the backend's back.
    Color32 OnScreen(int x, int y) const {
        Color32 p{};
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(SDL_GetRenderer(window), &at, SDL_PIXELFORMAT_RGBA32, &p, 4);
        return p;
    }
    // Something else drawing over the window, as an uncovered window loses its picture.
    void Spoil() const {
        SDL_Renderer* raw = SDL_GetRenderer(window);
        SDL_RenderSetClipRect(raw, nullptr);
        SDL_SetRenderDrawColor(raw, 1, 2, 3, 255);
        SDL_RenderClear(raw);
    }
};

// A frame asking for just what the one on screen shows is not drawn again (an idle screen costs
// no drawing); a changed frame is, and so is any frame after the window may have lost its
// picture (here: uncovered).
TEST(WindowBackend, AnUnchangedFrameIsNotDrawnAgainUnlessTheWindowNeedsIt) {
    DummyWindow w;
    ASSERT_TRUE(w.backend) << SDL_GetError();
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, spoilt{1, 2, 3, 255};
    auto frame = [&](Color32 colour) {
        w.backend->Clear({0, 0, 0, 255});
        w.backend->DrawTriangles(nullptr, Quad(0, 0, 8, 8, colour), kQuadIndices);
        w.backend->Present();
    };
    frame(red);
    EXPECT_EQ(w.OnScreen(4, 4), red);
    w.Spoil();
    frame(red);
    EXPECT_EQ(w.OnScreen(4, 4), spoilt) << "drawn again";

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(w.window);
    SDL_PushEvent(&exposed);
    frame(red);
    EXPECT_EQ(w.OnScreen(4, 4), red) << "not drawn after the window was uncovered";

    w.Spoil();
    frame(blue);
    EXPECT_EQ(w.OnScreen(4, 4), blue);

    // Reading the pixels draws the frame, unchanged or not.
    w.Spoil();
    w.backend->Clear({0, 0, 0, 255});
    w.backend->DrawTriangles(nullptr, Quad(0, 0, 8, 8, blue), kQuadIndices);
    EXPECT_EQ(w.backend->ReadPixels()->GetPixel(4, 4), blue);
    w.backend->Present();
    EXPECT_EQ(w.OnScreen(4, 4), blue);
}

// Drawing is issued at the end of the frame; a texture changed after a draw of the frame still
// shows, in that draw, what it held when the draw was asked for.
TEST(WindowBackend, ADrawKeepsTheTextureAsItWasWhenAskedFor) {
    DummyWindow w;
    ASSERT_TRUE(w.backend) << SDL_GetError();
    Engine::Texture texture(1, 1);
    texture.Fill({255, 0, 0, 255});
    w.backend->DrawTriangles(&texture, Quad(0, 0, 4, 8), kQuadIndices);
    texture.Fill({0, 255, 0, 255});
    w.backend->DrawTriangles(&texture, Quad(4, 0, 8, 8), kQuadIndices);
    const auto frame = w.backend->ReadPixels();
    EXPECT_EQ(frame->GetPixel(1, 4), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(6, 4), (Color32{0, 255, 0, 255}));
    w.backend->Present();
}

// Draws go out grouped by texture and clip: a draw moves up to an earlier one like it past
// draws that touch none of its pixels, and goes without its clip where that cuts nothing off.
// The picture is still the one painted in the order asked for. (Clipped draws here are
// untextured: SDL's own software renderer drops textured geometry that a clip cuts.)
TEST(WindowBackend, GroupsDrawsWithoutChangingWhatLiesOnTop) {
    constexpr int size = 32;
    DummyWindow w(size);
    ASSERT_TRUE(w.backend) << SDL_GetError();
    Engine::Texture red(1, 1), green(1, 1);
    red.Fill({255, 0, 0, 255});
    green.Fill({0, 255, 0, 255});
    const Color32 blue{0, 0, 255, 255};
    struct Draw {
        const Engine::Texture* texture;  // or blue
        int x0, y0, x1, y1;
        std::optional<Engine::PixelRect> clip;
    };
    const std::vector<Draw> draws = {
        {&red, 0, 0, 16, 16, {}},
        {&green, 4, 4, 12, 12, {}},
        {&red, 8, 8, 20, 20, {}},                                    // over the green: stays after it
        {&green, 24, 0, 32, 8, {}},                                  // meets nothing drawn since the first green
        {nullptr, 20, 20, 32, 32, Engine::PixelRect{24, 24, 8, 8}},  // cut by its clip
        {nullptr, 0, 24, 8, 32, Engine::PixelRect{0, 0, 32, 32}},    // inside its clip
        {nullptr, 18, 0, 26, 4, Engine::PixelRect{22, 0, 10, 32}},   // cut by another
        {&red, -8, 28, 40, 40, {}},                                  // partly off the output
        {&green, 40, 40, 50, 50, {}},                                // wholly off it
    };
    std::vector<Color32> expected(size * size, Color32{0, 0, 0, 255});
    const Engine::PixelRect output{0, 0, size, size};
    w.backend->Clear({0, 0, 0, 255});
    for (const Draw& d : draws) {
        const Engine::PixelRect* clip = d.clip ? &*d.clip : nullptr;
        const Color32 colour = d.texture ? d.texture->GetPixel(0, 0) : blue;
        w.backend->DrawTriangles(d.texture,
                                 Quad(d.x0, d.y0, d.x1, d.y1, d.texture ? Color32{255, 255, 255, 255} : blue),
                                 kQuadIndices, clip);
        const Engine::PixelRect area = Engine::PixelRect::Intersect(
            Engine::PixelRect::Intersect({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0}, clip ? *clip : output), output);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) expected[y * size + x] = colour;
    }
    const auto frame = w.backend->ReadPixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(frame->GetPixel(x, size - 1 - y), expected[y * size + x]) << x << "," << y;
    w.backend->Present();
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
