/*
 * Draws small scenes of sprites, masks, groups, a textured quad and a line through the whole
 * render pipeline, and compares each frame with a golden image. A test first builds its objects
 * through the fixture's helpers, then calls Draw once, which installs a software backend, makes
 * sure there is a main camera, renders and reads the pixels back. Art comes from one placeholder
 * atlas, so a change to that atlas can change the goldens as well. Positions and sizes are in
 * world units.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/GoldenImage.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Resources.h"

namespace {

using Engine::Color;
using Engine::SpriteDrawMode;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

class RenderGolden : public RenderTest::Fixture {
protected:
    // Gives null when the atlas does not load, so the sprite is then set to nothing rather than
    // the test crashing here.
    std::shared_ptr<Engine::Sprite> Art(const char* name) {
        auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/placeholder");
        return atlas ? atlas->GetSprite(name) : nullptr;
    }
    // The position is in world space even under a parent, and the art's name also names the
    // object.
    SpriteRenderer* Sprite(const char* art, Vector3 at, Engine::Transform* parent = nullptr) {
        SpriteRenderer* r = Make<SpriteRenderer>(art, at, parent);
        r->SetSprite(Art(art));
        return r;
    }
    SpriteRenderer* Stretched(const char* art, SpriteDrawMode mode, Vector2 size, Vector3 at) {
        SpriteRenderer* r = Sprite(art, at);
        r->SetDrawMode(mode);
        r->SetSize(size);
        return r;
    }
    // 128 x 128 pixels over 4 x 4 units: 32 pixels per unit.
    std::shared_ptr<Engine::Texture> Draw() {
        // A new backend for each call, so nothing drawn earlier can be left in the output.
        Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(128, 128));
        // A main camera the test has made itself is kept with its own settings. Otherwise the
        // default has a half height of 2, which puts world (-1, 1) at pixel 32 from the left and
        // 96 from the bottom.
        Engine::Camera* camera = Engine::Camera::GetMain();
        if (!camera) {
            camera = MakeMainCamera(2.0f);
            camera->SetBackgroundColor(Color(0.15f, 0.15f, 0.18f));
        }
        Engine::RenderPipeline::DrawFrame();
        return Engine::RenderPipeline::GetBackend()->ReadPixels();
    }
};

TEST_F(RenderGolden, Simple) {
    Sprite("arrow", {-1, 1, 0});
    Sprite("arrow", {1, 1, 0})->SetFlipX(true);
    Sprite("arrow", {-1, -1, 0})->SetFlipY(true);
    SpriteRenderer* tinted = Sprite("disc", {1, -1.5f, 0});  // pivot at its bottom edge
    // Half alpha makes the disc blend with the background, so tint and blending are checked
    // together.
    tinted->SetColor(Color(1, 0.3f, 0.3f, 0.5f));
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "simple"));
}

TEST_F(RenderGolden, Sliced) {
    Stretched("frame_0", SpriteDrawMode::Sliced, {3.5f, 1.5f}, {0, 0.9f, 0});
    // Smaller than its 0.5-unit borders: they shrink in proportion.
    Stretched("frame_0", SpriteDrawMode::Sliced, {0.6f, 0.6f}, {-1, -1, 0});
    // The width is just the two 0.5-unit borders, which leaves the centre column no width; the
    // height still leaves 1 unit to stretch.
    Stretched("frame_0", SpriteDrawMode::Sliced, {1.0f, 2.0f}, {1, -0.8f, 0});
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "sliced"));
}

TEST_F(RenderGolden, Tiled) {
    Stretched("checker", SpriteDrawMode::Tiled, {3.5f, 1.25f}, {0, 1.1f, 0});  // last tiles cut
    // With half a unit of border on each side, the repeated centre fills 2 x 1.25 units.
    Stretched("frame_0", SpriteDrawMode::Tiled, {3.0f, 2.25f}, {0, -0.8f, 0});  // borders kept, centre repeated
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "tiled"));
}

TEST_F(RenderGolden, Sorted) {
    const int front = Engine::SortingLayer::Add("Front");
    // Created back to front in reverse: the orders decide, not creation.
    Sprite("disc", {0.4f, -0.6f, 0})->SetSortingOrder(3);
    Sprite("gem2", {0, -0.2f, 0})->SetSortingOrder(2);
    SpriteRenderer* onFront = Sprite("gem10", {-0.4f, -0.4f, 0});
    onFront->SetSortingLayerID(front);  // in front of every Default order
    // The lowest order in the scene, on the highest layer: if orders were compared before layers,
    // this gem would end up at the back.
    onFront->SetSortingOrder(-100);
    // Same order: the farther one (larger z) is drawn first.
    Sprite("arrow", {-1.2f, -1.3f, -1})->SetSortingOrder(1);
    // Seen from z = -10 this arrow is 11 units away and the one above 9, so the nearer one
    // overlaps it though it was made first.
    Sprite("arrow", {-0.9f, -1.0f, 1})->SetSortingOrder(1);
    // A group sorts as one unit: its high inner orders stay behind the order-1 frame.
    Engine::SortingGroup* group = Make<Engine::SortingGroup>("Group", {0.8f, 1.0f, 0});
    group->SetSortingOrder(0);
    Sprite("disc", {0.6f, 0.7f, 0}, group->GetTransform())->SetSortingOrder(50);
    // Within the group the inner orders do count: 60 puts the gem over the disc at 50. Compared
    // with the whole scene, both would cover the frame below.
    Sprite("gem2", {1.1f, 1.1f, 0}, group->GetTransform())->SetSortingOrder(60);
    Stretched("frame_0", SpriteDrawMode::Sliced, {1.0f, 1.0f}, {1.2f, 1.4f, 0})->SetSortingOrder(1);
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "sorted"));
}

TEST_F(RenderGolden, Masked) {
    // A tiled field visible only inside a mask; a gem visible only outside it.
    Engine::SpriteMask* mask = Make<Engine::SpriteMask>("Mask", {0, 0.8f, 0});
    mask->SetSize({2.5f, 1.0f});
    // Larger than the 2.5 x 1 mask both ways, so the visible edges are the mask's and not the
    // field's own.
    SpriteRenderer* field = Stretched("checker", SpriteDrawMode::Tiled, {4, 2}, {0, 1, 0});
    field->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    // Placed across the mask's right edge at x = 1.25, and doubled in size below, so that one part
    // is hidden and another shows.
    SpriteRenderer* gem = Sprite("gem2", {1.2f, 0.8f, 0});
    gem->GetTransform()->SetLocalScale({2, 2, 1});
    gem->SetSortingOrder(1);
    gem->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
    // A group's mask clips only its own group: the left disc is cut, the right one whole.
    Engine::SortingGroup* group = Make<Engine::SortingGroup>("Group", {-1, -1, 0});
    Engine::SpriteMask* groupMask = Make<Engine::SpriteMask>("GroupMask", {-1, -1.3f, 0}, group->GetTransform());
    // Covers y from -1.55 to -1.05. The disc starts at its pivot, y = -1.6, so its lowest part is
    // cut off as well as whatever rises above the mask.
    groupMask->SetSize({1.5f, 0.5f});
    Sprite("disc", {-1, -1.6f, 0}, group->GetTransform())
        ->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    Engine::SortingGroup* other = Make<Engine::SortingGroup>("Other", {1, -1, 0});
    Sprite("disc", {1, -1.6f, 0}, other->GetTransform());
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "masked"));
}

TEST_F(RenderGolden, Rotated) {
    Sprite("arrow", {-1, 1, 0})->GetTransform()->SetEulerAngles({0, 0, 30});
    // A rotated, scaled parent carries a sliced child.
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot");
    // The pivot is posed before its child is made. Moving or turning it afterwards would carry the
    // child away from the world position it was given.
    pivot->GetTransform()->SetPosition({0.6f, -0.4f, 0});
    pivot->GetTransform()->SetEulerAngles({0, 0, -45});
    pivot->GetTransform()->SetLocalScale({1.5f, 0.75f, 1});
    SpriteRenderer* frame = Sprite("frame_0", {0.6f, -0.4f, 0}, pivot->GetTransform());
    frame->SetDrawMode(SpriteDrawMode::Sliced);
    // The parent's uneven scale turns 2 x 1.2 into 3 x 0.9 units along the frame's own tilted
    // axes, borders included.
    frame->SetSize({2, 1.2f});
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "rotated"));
}

TEST_F(RenderGolden, ScrolledQuadAndLine) {
    auto texture = Engine::Resources::Load<Engine::Texture>("art/placeholder/checker");
    // Stops the test here if the texture is missing, since the lines below use it through the
    // pointer.
    ASSERT_TRUE(texture);
    // Needed because scale and offset take the coordinates past 1, to 2.25 across and 2.4 up;
    // without repeating, the pattern would not tile there.
    texture->SetWrapMode(Engine::TextureWrapMode::Repeat);
    Engine::MeshRenderer* quad = Make<Engine::MeshRenderer>("Background", {0, 0, 5});
    quad->GetTransform()->SetLocalScale({3, 3, 1});
    quad->GetMaterial().mainTexture = texture;
    quad->GetMaterial().mainTextureScale = {2, 2};
    quad->GetMaterial().mainTextureOffset = {0.25f, 0.4f};  // a quarter tile left, 0.4 down
    quad->SetSortingOrder(-10);

    Engine::LineRenderer* line = Make<Engine::LineRenderer>("Line");
    // Three points give the line a bend, so the joint is drawn as well as the straight parts.
    line->SetPositions({{-1.8f, -1.8f, 0}, {0, -1.2f, 0}, {1.8f, 1.8f, 0}});
    line->SetStartWidth(0.05f);
    // At 32 pixels a unit the line grows from 1.6 to 9.6 pixels wide, while its colour fades to
    // 0.6 alpha and lets the quad show through.
    line->SetEndWidth(0.3f);
    line->SetStartColor(Color(1, 1, 0, 1));
    line->SetEndColor(Color(0, 1, 1, 0.6f));
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "scrolled"));
}

TEST_F(RenderGolden, LetterboxedViewport) {
    // Made before Draw, which then finds this camera and does not add its default one.
    Engine::Camera* camera = MakeMainCamera(2.0f);
    camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.5f));
    camera->SetRect(Engine::Rect(0, 0.25f, 1, 0.5f));  // bars above and below stay black
    // The view's 4 units of height now share 64 rows, 16 pixels a unit, so the disc's pivot lies
    // 16 rows above the viewport's lower edge, 48 above the output's.
    Sprite("disc", {0, -1, 0});
    EXPECT_TRUE(GoldenImage::Matches(*Draw(), "letterboxed"));
}

}  // namespace
