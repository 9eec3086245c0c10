/*
 * Checks the meshes that UI graphics build and whether they get drawn. Most tests change an Image
 * through its setters and call GetMesh, which rebuilds only after a change, then compare vertex
 * positions, colours or counts. Mesh effects on the same object edit the vertices during a
 * rebuild. The last test goes further and draws whole frames through the render pipeline into a
 * NullBackend that counts draw calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "UIFixture.h"

namespace {

using Engine::Image;

// Counts its runs and leaves a mark on the first vertex. The shift is relative, so a second pass
// over the same vertices would move it by 14 rather than 7.
class CountingEffect final : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override {
        ++calls;
        // This is a local copy, so the edits reach the mesh only through SetUIVertex.
        Engine::UIVertex v = vh.PopulateUIVertex(0);
        v.color = {1, 2, 3, 4};
        v.position.x -= 7;
        vh.SetUIVertex(v, 0);
    }
    int calls = 0;
};

class GraphicTest : public UITest::Fixture {};

TEST_F(GraphicTest, MeshEffectEditsEveryRebuildAndOnlyThen) {
    Engine::Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Image", canvas, {}, {100, 50});
    auto* effect = image->GetGameObject()->AddComponent<CountingEffect>();
    image->GetMesh();
    image->GetMesh();  // nothing changed: no rebuild
    EXPECT_EQ(effect->calls, 1);
    EXPECT_EQ(image->GetMesh().PopulateUIVertex(0).color, (Engine::Color32{1, 2, 3, 4}));
    // The left edge of a centred 100-wide rect is -50, and the effect takes off 7.
    EXPECT_FLOAT_EQ(image->GetMesh().PopulateUIVertex(0).position.x, -57.0f);
    image->SetColor(Engine::Color::Red());  // a change of the graphic
    image->GetMesh();
    image->GetRectTransform()->SetSizeDelta({120, 50});  // of its size
    image->GetMesh();
    effect->SetEnabled(false);  // of its effects
    image->GetMesh();
    // The first build, the colour and the size ran the effect. Disabling it caused a fourth
    // rebuild, which left the effect out.
    EXPECT_EQ(effect->calls, 3);
    EXPECT_EQ(image->GetRebuildCount(), 4);
}

TEST_F(GraphicTest, FilledImageCoversTheFilledPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float minX, minY, maxX, maxY;  // bounds of the mesh in a 200 x 100 rect centred at 0
    };
    // A quarter of 200 is 50 wide, so a fill from the left ends at -50. Radial fills start at the
    // origin side: a clockwise quarter from the top covers the upper right, while a clockwise half
    // from the bottom covers the left.
    const Case cases[] = {
        {"horizontal from left", Image::FillMethod::Horizontal, 0, true, 0.25f, -100, -50, -50, 50},
        {"horizontal from right", Image::FillMethod::Horizontal, 1, true, 0.25f, 50, -50, 100, 50},
        {"vertical from top", Image::FillMethod::Vertical, 1, true, 0.5f, -100, 0, 100, 50},
        {"radial quarter from top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, 0, 0, 100, 50},
        {"radial quarter from top, counter", Image::FillMethod::Radial360, 2, false, 0.25f, -100, 0, 0, 50},
        {"radial half from bottom", Image::FillMethod::Radial360, 0, true, 0.5f, -100, -50, 0, 50},
        {"radial full", Image::FillMethod::Radial360, 0, true, 1.0f, -100, -50, 100, 50},
    };
    Engine::Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Image", canvas, {}, {200, 100});
    image->SetType(Image::Type::Filled);
    // One image serves all cases, so each sets all four fill properties and inherits none from the
    // case before.
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        // The bounds start inside out so that the first vertex replaces them; an empty mesh would
        // leave them at 1e9 and fail the checks.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const Engine::UIVertex& v : image->GetMesh().GetVertices()) {
            lo[0] = std::min(lo[0], v.position.x), lo[1] = std::min(lo[1], v.position.y);
            hi[0] = std::max(hi[0], v.position.x), hi[1] = std::max(hi[1], v.position.y);
        }
        EXPECT_NEAR(lo[0], c.minX, 1e-3f) << c.name;
        EXPECT_NEAR(lo[1], c.minY, 1e-3f) << c.name;
        EXPECT_NEAR(hi[0], c.maxX, 1e-3f) << c.name;
        EXPECT_NEAR(hi[1], c.maxY, 1e-3f) << c.name;
    }
    image->SetFillAmount(0.0f);
    EXPECT_EQ(image->GetMesh().GetCurrentVertCount(), 0);
}

TEST_F(GraphicTest, PreserveAspectFitsTheSpriteByThePivot) {
    // A 2:1 sprite in a 100 x 100 rect keeps the full width and gets a height of 50, so y runs
    // from -25 to 25.
    auto sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture>(40, 20));
    Engine::Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Image", canvas, {}, {100, 100});
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    const auto v = image->GetMesh().GetVertices();
    EXPECT_FLOAT_EQ(v[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(v[1].position.y, 25.0f);
    EXPECT_FLOAT_EQ(v[0].position.x, -50.0f);
    // The preferred size is the sprite's own, not the fitted 100 x 50.
    EXPECT_EQ(image->GetPreferredSize(), Engine::Vector2(40, 20));
}

}  // namespace

namespace {

// Sets the alpha of the mesh's first vertex.
class FirstVertexAlpha final : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override {
        Engine::UIVertex v = vh.PopulateUIVertex(0);
        v.color.a = alpha;
        vh.SetUIVertex(v, 0);
    }
    std::uint8_t alpha = 0;
};

// A wholly transparent graphic (a full-screen press catcher) costs no draw; one visible vertex
// is enough to draw it.
TEST_F(GraphicTest, WhollyTransparentGraphicsAreNotDrawn) {
    Engine::UIModule::Install();
    auto owned = std::make_unique<Engine::NullBackend>(540, 960);
    // The pipeline takes ownership of the backend, so a plain pointer is kept first for reading
    // the counts.
    Engine::NullBackend* backend = owned.get();
    Engine::RenderPipeline::SetBackend(std::move(owned));
    Engine::Canvas* canvas = MakeCanvas();
    UITest::Box* box = Make("Catcher", canvas, {}, {1080, 1920});
    box->SetColor({0, 0, 0, 0});
    auto* effect = box->GetGameObject()->AddComponent<FirstVertexAlpha>();
    // Alpha doubles as the expected number of draws: 0 gives none, and 1 out of 255 on a single
    // vertex gives one.
    for (std::uint8_t alpha : {0, 1}) {
        effect->alpha = alpha;
        // Writing the effect's public field notifies nobody, so the graphic has to be marked for a
        // rebuild by hand.
        effect->MarkGraphic();
        backend->ResetCounts();
        Engine::RenderPipeline::DrawFrame();
        // The cast makes a failure print a number, since a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(backend->GetDrawCalls(), alpha) << int(alpha);
    }
}

}  // namespace
