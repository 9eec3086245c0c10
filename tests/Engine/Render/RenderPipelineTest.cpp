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
    auto a = Engine::Sprite::Create(std::make_shared<Engine::Texture>(4, 4));
    auto b = Engine::Sprite::Create(std::make_shared<Engine::Texture>(4, 4));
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
