#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"

namespace {

using Engine::RenderPipeline;
using Engine::SpriteRenderer;

class RenderPipelineTest : public RenderTest::Fixture {
protected:
    Engine::NullBackend* UseNullBackend() {
        auto backend = std::make_unique<Engine::NullBackend>(100, 200);
        Engine::NullBackend* raw = backend.get();
        RenderPipeline::SetBackend(std::move(backend));
        return raw;
    }
    SpriteRenderer* MakeSprite(const std::shared_ptr<Engine::Sprite>& sprite, int order) {
        SpriteRenderer* r = Make<SpriteRenderer>("s" + std::to_string(order));
        r->SetSprite(sprite);
        r->SetSortingOrder(order);
        return r;
    }
};

TEST_F(RenderPipelineTest, SpritesSharingATextureGoOutAsOneDrawCallUntilTheOrderInterleavesTextures) {
    Engine::NullBackend* backend = UseNullBackend();
    EXPECT_EQ(Engine::Screen::GetWidth(), 100);  // the screen is the backend's output
    MakeMainCamera();
    // Texels of more than one colour, so that the sprites sample their textures.
    auto textured = [] {
        auto t = std::make_shared<Engine::Texture>(4, 4);
        t->SetPixel(1, 1, {1, 2, 3, 4});
        return t;
    };
    auto a = Engine::Sprite::Create(textured());
    auto b = Engine::Sprite::Create(textured());
    for (int i = 0; i < 300; ++i) MakeSprite(a, 0);
    Frame();
    EXPECT_EQ(RenderPipeline::GetLastStats().renderers, 300);
    EXPECT_EQ(backend->GetDrawCalls(), 1);
    EXPECT_EQ(backend->GetTriangles(), 600);
    EXPECT_EQ(backend->GetPresents(), 1);

    // a, b, a by order: three batches, whatever the creation order.
    Engine::ResetProcessState();
    backend = UseNullBackend();
    MakeMainCamera();
    MakeSprite(a, 2);
    MakeSprite(b, 1);
    SpriteRenderer* hidden = MakeSprite(b, 3);
    MakeSprite(a, 0);
    hidden->SetEnabled(false);
    Frame();
    EXPECT_EQ(RenderPipeline::GetLastStats().renderers, 3);
    EXPECT_EQ(backend->GetDrawCalls(), 3);

    Engine::Object::Destroy(hidden->GetGameObject());
    hidden->GetGameObject()->SetActive(true);  // reactivated while being destroyed: gone anyway
    Frame();
    Frame();
    EXPECT_EQ(RenderPipeline::GetLastStats().renderers, 3);
}

TEST_F(RenderPipelineTest, CamerasDrawByDepthEachAfterItsPreCullThenOverlaysLast) {
    UseNullBackend();
    std::vector<std::string> calls;
    Engine::Camera* ui = Make<Engine::Camera>("UI");
    ui->SetDepth(1);
    Engine::Camera* world = MakeMainCamera();
    for (Engine::Camera* camera : {ui, world})
        camera->PreCull.Add([&calls](Engine::Camera* c) { calls.push_back("precull " + c->GetGameObject()->GetName()); });
    RenderPipeline::AddOverlayPass([&](Engine::RenderBackend&) { calls.push_back("overlay"); });
    RenderPipeline::AddCameraPass(
        [&](Engine::Camera& c, Engine::RenderBackend&) { calls.push_back("canvas " + c.GetGameObject()->GetName()); });
    // A PreCull handler may switch its camera off for this frame.
    ui->PreCull.Add([&calls](Engine::Camera* c) {
        if (calls.size() > 4) c->SetEnabled(false);
    });
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"precull Main Camera", "canvas Main Camera", "precull UI", "canvas UI",
                                               "overlay", "precull Main Camera", "canvas Main Camera", "precull UI",
                                               "overlay"}));
    EXPECT_EQ(RenderPipeline::GetFrameCount(), 2);
}

// Records clears (area or "all") and draws, in order.
class RecordingBackend final : public Engine::RenderBackend {
public:
    std::vector<std::string> calls;
    std::string GetName() const override { return "recording"; }
    int GetWidth() const override { return 100; }
    int GetHeight() const override { return 200; }
    void Clear(Engine::Color32, const Engine::PixelRect* area) override {
        calls.push_back(area ? "clear " + std::to_string(area->x) + "," + std::to_string(area->y) + " " +
                                   std::to_string(area->width) + "x" + std::to_string(area->height)
                             : "clear all");
    }
    void DrawTriangles(const Engine::Texture* texture, std::span<const Engine::RenderVertex> vertices,
                       std::span<const int> indices, const Engine::PixelRect* clip) override {
        if (clips && clip) {
            calls.push_back("draw in " + std::to_string(clip->x) + "," + std::to_string(clip->y) + " " +
                            std::to_string(clip->width) + "x" + std::to_string(clip->height));
            return;
        }
        if (fills && !texture) {
            const Engine::Color32 c = vertices.front().color;
            calls.push_back("fill " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                            std::to_string(c.a) + " x" + std::to_string(indices.size() / 6));
            return;
        }
        calls.push_back(fills ? "draw x" + std::to_string(indices.size() / 6) : "draw");
    }
    bool fills = false;  // tell untextured draws apart, with their colour and quads
    bool clips = false;  // tell draws apart by their clips
    void Present() override {}
    std::shared_ptr<Engine::Texture> ReadPixels() override { return nullptr; }
};

RecordingBackend* UseRecordingBackend() {
    auto owned = std::make_unique<RecordingBackend>();
    RecordingBackend* raw = owned.get();
    RenderPipeline::SetBackend(std::move(owned));
    return raw;
}

// Every pixel is cleared once at most: the first camera's clear stands for the black one when
// it covers the output, and is left out when an opaque picture over the whole view comes first.
TEST_F(RenderPipelineTest, ClearsOnlyWhatNoCameraOrOpaqueBackdropCovers) {
    auto opaque = std::make_shared<Engine::Texture>(100, 200);  // 5 x 10 units at 20 pixels a unit: the view
    opaque->Fill({9, 9, 9, 255});
    auto translucent = std::make_shared<Engine::Texture>(100, 200);
    translucent->Fill({9, 9, 9, 254});
    struct Case {
        const char* name;
        std::shared_ptr<Engine::Texture> texture;  // the first sprite's, or none
        float alpha, scale;
        Engine::Rect viewport;
        std::vector<std::string> calls;
    };
    const Engine::Rect whole(0, 0, 1, 1), letterbox(0, 0.1f, 1, 0.8f);
    const std::vector<Case> cases = {
        {"no sprite", nullptr, 1, 1, whole, {"clear 0,0 100x200"}},
        {"opaque backdrop", opaque, 1, 1, whole, {"draw"}},
        {"larger backdrop", opaque, 1, 3, whole, {"draw"}},
        {"translucent texture", translucent, 1, 1, whole, {"clear 0,0 100x200", "draw"}},
        {"translucent colour", opaque, 0.5f, 1, whole, {"clear 0,0 100x200", "draw"}},
        {"smaller picture", opaque, 1, 0.9f, whole, {"clear 0,0 100x200", "draw"}},
        {"letterboxed", nullptr, 1, 1, letterbox, {"clear all", "clear 0,20 100x160"}},
        {"letterboxed backdrop", opaque, 1, 3, letterbox, {"clear all", "draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetProcessState();
        RecordingBackend* backend = UseRecordingBackend();
        MakeMainCamera()->SetRect(c.viewport);
        if (c.texture) {
            SpriteRenderer* r = MakeSprite(Engine::Sprite::Create(c.texture, {0.5f, 0.5f}, 20.0f), 0);
            r->SetColor({1, 1, 1, c.alpha});
            r->GetTransform()->SetLocalScale({c.scale, c.scale, 1});
        }
        Frame();
        EXPECT_EQ(backend->calls, c.calls);
    }
}

// Pieces of a sprite over texels of one colour are filled with that colour, tinted, instead of
// sampled: the flat middle of a sliced strip, with the margin a filtering sampler reads.
TEST_F(RenderPipelineTest, PiecesOverOneColourAreFilledNotSampled) {
    RecordingBackend* backend = UseRecordingBackend();
    backend->fills = true;
    MakeMainCamera()->SetClearFlags(Engine::CameraClearFlags::Nothing);
    // 12 x 12: a one-texel frame of another colour round a flat middle; sliced 3 texels wide.
    auto texture = std::make_shared<Engine::Texture>(12, 12);
    texture->Fill({200, 100, 50, 255});
    for (int i = 0; i < 12; ++i)
        for (auto [x, y] : {std::pair{i, 0}, {i, 11}, {0, i}, {11, i}}) texture->SetPixel(x, y, {0, 0, 0, 255});
    auto sliced = Engine::Sprite::Create(texture, {0.5f, 0.5f}, 20.0f, {3, 3, 3, 3});
    SpriteRenderer* r = MakeSprite(sliced, 0);
    r->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    r->SetSize({3, 3});
    r->SetColor({0.5f, 1, 1, 1});
    Frame();
    // Bottom row, middle row (left border, flat middle, right border), top row.
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"clear all", "draw x4", "fill 100,100,50,255 x1", "draw x4"}));

    // Borders of one texel: the texels a filter reads past the middle's edges are the frame's.
    backend->calls.clear();
    r->SetSprite(Engine::Sprite::Create(texture, {0.5f, 0.5f}, 20.0f, {1, 1, 1, 1}));
    Frame();
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"clear all", "draw x9"}));
}

// Masks stacked edge to edge clip as the one rectangle they make, inside or outside: each
// rectangle of a clip is a draw of its own.
TEST_F(RenderPipelineTest, MasksEdgeToEdgeClipAsOneRectangle) {
    RecordingBackend* backend = UseRecordingBackend();
    backend->clips = true;
    MakeMainCamera()->SetClearFlags(Engine::CameraClearFlags::Nothing);
    auto texture = std::make_shared<Engine::Texture>(4, 4);
    texture->SetPixel(1, 1, {1, 2, 3, 255});
    // A column of three masks, 2 x 1 units each: 40 x 60 pixels in the middle of the view.
    for (float y : {-1.0f, 0.0f, 1.0f}) Make<Engine::SpriteMask>("Mask", {0, y, 0})->SetSize({2, 1});
    SpriteRenderer* inside = MakeSprite(Engine::Sprite::Create(texture, {0.5f, 0.5f}, 1.0f), 0);
    inside->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = MakeSprite(Engine::Sprite::Create(texture, {0.5f, 0.5f}, 0.25f), 1);
    outside->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
    Frame();
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"clear all", "draw in 30,70 40x60", "draw in 0,0 100x70",
                                        "draw in 0,130 100x70", "draw in 0,70 30x60", "draw in 70,70 30x60"}));
}

TEST_F(RenderPipelineTest, AThrowingRendererIsLoggedAndTheFrameGoesOn) {
    struct Throwing final : Engine::Renderer {
        void Draw(Engine::DrawBatcher&, std::span<const Engine::PixelRect>) override { throw std::runtime_error("bad mesh"); }
    };
    Engine::NullBackend* backend = UseNullBackend();
    MakeMainCamera();
    Make<Throwing>("Broken");
    MakeSprite(Engine::Sprite::Create(std::make_shared<Engine::Texture>(2, 2)), 1);
    Frame();
    EXPECT_EQ(backend->GetDrawCalls(), 1);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 1u);
}

// The renderer draws into the application's window: a reset lets go of it while the window is
// still there. The other way round, SDL looks for the renderer's window after video has stopped
// (which says so in its error), and the GL renderer it picks without a display crashes.
TEST_F(RenderPipelineTest, AResetLetsGoOfTheRendererBeforeItClosesTheWindow) {
    Engine::ApplicationOptions options;
    options.Headless = false;
    options.WindowWidth = 27;
    options.WindowHeight = 48;
    ASSERT_TRUE(Engine::Application::Open(options));
    ASSERT_TRUE(RenderPipeline::InstallForApplication());
    MakeMainCamera();
    MakeSprite(Engine::Sprite::Create(std::make_shared<Engine::Texture>(2, 2)), 1);
    Frame();
    ASSERT_EQ(RenderPipeline::GetFrameCount(), 1);

    SDL_ClearError();
    Engine::ResetProcessState();
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(RenderPipeline::GetBackend(), nullptr);
    EXPECT_EQ(Engine::Application::GetBackend(), nullptr);
}

}  // namespace
