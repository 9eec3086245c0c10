/*
 * Checks the colours that a gradient writes into mesh vertices and the alpha that a fade gives to
 * graphics over time. The gradient tests build a rectangle at a chosen place, lay vertices along
 * one axis and pass them to ModifyMesh; one test lets the graphic rebuild its own mesh instead.
 * The fade test steps frames of 0.125 s and reads the colour back.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseLib/Framework/Presentation/FadeColor.h"
#include "BaseLib/Framework/Presentation/UIGradient.h"
#include "Engine/UI/RectTransform.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Color;
using Engine::Color32;

// Adds nothing to Graphic; it gives the effects something plain to act on.
class Box final : public Engine::Graphic {};

class ColourEffects : public PresentationTest::Fixture {
protected:
    // A 200 x 200 graphic whose rectangle starts at xMin = yMin = min, with a gradient on it.
    UIGradient* MakeGradient(float min, UIGradientMode mode, float size = 200) {
        Engine::GameObject* go = Engine::GameObject::Create("Label");
        go->AddComponent<Box>();
        Engine::RectTransform* rt = Engine::RectTransform::Of(go);
        // Both anchors sit on one point, so the size delta is the size itself whatever the parent
        // measures.
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({size, size});
        // The local minimum edge is -pivot * size, so this pivot puts it at `min`: for size 200,
        // -100 gives 0.5, 0 gives 0 and -200 gives 1. With size 0 the division is avoided and any
        // pivot gives the same rectangle.
        const float pivot = size > 0 ? -min / size : 0.5f;
        rt->SetPivot({pivot, pivot});
        auto* gradient = go->AddComponent<UIGradient>();
        gradient->GradientMode = mode;
        // White to half grey along the gradient, so clamping and extrapolation differ.
        const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
        gradient->HorizontalMixer = {Color::White(), grey};
        gradient->VerticalMixer = {grey, Color::White()};  // top, bottom
        // Vertices are laid along the bottom edge, from white at the left to grey at the right.
        // The top corners are red so that any weight given to them would pull green below the
        // expected grey.
        gradient->CornerMixer = {Color::Red(), Color::Red(), grey, Color::White()};  // TL, TR, BR, BL
        return gradient;
    }
    // One white vertex at each of the given positions along the gradient's axis (the other
    // coordinate on the rectangle's minimum edge).
    static Engine::VertexHelper Vertices(UIGradientMode mode, float min, std::initializer_list<float> along) {
        Engine::VertexHelper vh;
        for (float p : along) {
            Engine::UIVertex v;
            v.position = mode == UIGradientMode::VerticalGradient ? Engine::Vector3(min, p, 0) : Engine::Vector3(p, min, 0);
            vh.AddVert(v);
        }
        return vh;
    }
};

TEST_F(ColourEffects, GradientTable) {
    struct Case {
        UIGradientMode mode;
        float min;
        // From white to half grey, t = 0.5 gives 0.75 * 255 = 191 and t = 1 gives 127.5, rounded
        // to 128. At t = 1.5 the two-colour modes stay clamped at 128, while the corner mode
        // carries on to 0.25 * 255 = 64.
        std::uint8_t start, middle, end, beyond;  // grey level at t = 0, 0.5, 1, 1.5
    };
    const Case cases[] = {
        {UIGradientMode::HorizontalGradient, -100, 255, 191, 128, 128},
        {UIGradientMode::HorizontalGradient, 0, 255, 191, 128, 128},
        {UIGradientMode::HorizontalGradient, -200, 255, 191, 128, 128},
        {UIGradientMode::VerticalGradient, -100, 255, 191, 128, 128},
        {UIGradientMode::VerticalGradient, -200, 255, 191, 128, 128},
        {UIGradientMode::CornerGradient, -100, 255, 191, 128, 64},  // extrapolated
        {UIGradientMode::CornerGradient, 0, 255, 191, 128, 64},
        {UIGradientMode::CornerGradient, -200, 255, 191, 128, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " from " + std::to_string(c.min));
        // Each row builds its own object, so the previous one is cleared away first.
        StartOver();
        UIGradient* gradient = MakeGradient(c.min, c.mode);
        // Steps of 100 on a side of 200 give t = 0, 0.5, 1 and 1.5 wherever the rectangle starts.
        Engine::VertexHelper vh = Vertices(c.mode, c.min, {c.min, c.min + 100, c.min + 200, c.min + 300});
        gradient->ModifyMesh(vh);
        const std::uint8_t expected[] = {c.start, c.middle, c.end, c.beyond};
        for (int i = 0; i < 4; ++i) {
            const Color32 got = vh.PopulateUIVertex(i).color;
            EXPECT_EQ(got.r, expected[i]) << "vertex " << i;
            EXPECT_EQ(got.g, expected[i]) << "vertex " << i;
            EXPECT_EQ(got.a, 255) << "vertex " << i;
        }
    }
}

// The gradient colour multiplies what the vertex already has: red times half grey is 127.5,
// rounded to 128, and red times black is 0. Alpha stays at 255 because both ends are opaque.
TEST_F(ColourEffects, GradientMultipliesAndStepsAsideWhenOffOrFlat) {
    UIGradient* gradient = MakeGradient(-100, UIGradientMode::HorizontalGradient);
    gradient->HorizontalMixer = {Color::White(), Color::Black()};
    Engine::VertexHelper vh = Vertices(UIGradientMode::HorizontalGradient, -100, {-100, 0, 100});
    for (int i = 0; i < 3; ++i) {
        Engine::UIVertex v = vh.PopulateUIVertex(i);
        v.color = {255, 0, 0, 255};
        vh.SetUIVertex(v, i);
    }
    gradient->ModifyMesh(vh);
    EXPECT_EQ(vh.PopulateUIVertex(0).color.r, 255);  // red stays red
    EXPECT_EQ(vh.PopulateUIVertex(1).color.r, 128);
    EXPECT_EQ(vh.PopulateUIVertex(2).color.r, 0);  // to black
    EXPECT_EQ(vh.PopulateUIVertex(2).color.a, 255);

    for (UIGradientMode mode : {UIGradientMode::None, UIGradientMode::HorizontalGradient}) {
        Engine::VertexHelper untouched = Vertices(UIGradientMode::HorizontalGradient, -100, {100});
        gradient->GradientMode = mode;
        // Enabled with mode None, then disabled with a real mode, so each pass has just one reason
        // to do nothing. The vertex lies at the black end and would read 0 had the gradient run.
        gradient->SetEnabled(mode == UIGradientMode::None);
        gradient->ModifyMesh(untouched);
        EXPECT_EQ(untouched.PopulateUIVertex(0).color.r, 255);
    }

    // A rectangle of no size: every vertex takes the first colour, nothing divides by zero.
    for (UIGradientMode mode : {UIGradientMode::HorizontalGradient, UIGradientMode::CornerGradient}) {
        StartOver();
        UIGradient* flat = MakeGradient(0, mode, 0);
        // The second vertex lies outside the empty rectangle, where a division by its width would
        // have given no usable position.
        Engine::VertexHelper vh0 = Vertices(mode, 0, {0, 5});
        flat->ModifyMesh(vh0);
        EXPECT_EQ(vh0.PopulateUIVertex(1).color.r, 255);
        EXPECT_EQ(vh0.PopulateUIVertex(1).color.a, 255);
    }
}

TEST_F(ColourEffects, GradientRunsOnEveryMeshRebuild) {
    UIGradient* gradient = MakeGradient(-100, UIGradientMode::HorizontalGradient);
    gradient->HorizontalMixer = {Color::Red(), Color::Blue()};
    // The gradient is not called directly here: the graphic is marked, and reading its mesh must
    // show the gradient already applied.
    gradient->MarkGraphic();
    const Engine::VertexHelper& mesh = gradient->GetComponent<Engine::Graphic>()->GetMesh();
    ASSERT_EQ(mesh.GetCurrentVertCount(), 4);  // bottom-left, top-left, top-right, bottom-right
    EXPECT_EQ(mesh.PopulateUIVertex(0).color.r, 255);
    EXPECT_EQ(mesh.PopulateUIVertex(2).color.b, 255);
    EXPECT_EQ(mesh.PopulateUIVertex(2).color.r, 0);
}

TEST_F(ColourEffects, FadeColorHalvesAtHalfTimeAndStaysTransparentUntilCancelled) {
    Engine::GameObject* go = Engine::GameObject::Create("Toast");
    auto* box = go->AddComponent<Box>();
    box->SetColor({1, 0.5f, 0.25f, 0.8f});
    auto* fade = go->AddComponent<FadeColor>();
    // The same graphic twice and a null entry: the fade must neither apply twice to the one nor
    // fail on the other.
    fade->SetGraphics({Engine::Ref<Engine::Graphic>(box), Engine::Ref<Engine::Graphic>(box), nullptr});
    // A duration of zero starts no fade, so the colour recorded by the next call is still the
    // original one.
    fade->Fade(0);
    EXPECT_FALSE(fade->IsFading());
    fade->Fade(2);
    Frames(9);  // the first frame shows the recorded colour; the ninth is 1 s in
    EXPECT_NEAR(box->GetColor().a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(box->GetColor().g, 0.5f);
    // Makes 17 frames, so 16 * 0.125 = 2 s have passed and the fade is complete. Eight more frames
    // show that the end of the fade does not bring the colour back; Cancel() does, to the recorded
    // 0.8 and not to 1.
    Frames(8);
    EXPECT_FLOAT_EQ(box->GetColor().a, 0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(box->GetColor().a, 0.0f);
    fade->Cancel();
    EXPECT_FLOAT_EQ(box->GetColor().a, 0.8f);

    auto* image = Engine::GameObject::Create("Image")->AddComponent<Engine::Image>();
    // The alpha is given as a byte from 0 to 255 and stored as a fraction: 128 becomes about
    // 0.502.
    ImageEx::Reset(image, 128);
    EXPECT_FLOAT_EQ(image->GetColor().a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
}

}  // namespace
