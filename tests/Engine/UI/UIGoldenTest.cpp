/*
 * Renders one panel holding sliced and filled images, a button with a mesh effect, wrapped text
 * and a rich text label, and compares the pixels with the stored image "ui/panel". The helpers
 * supply the art: sprites from a loaded atlas, and digit sprites drawn at run time with the
 * default font. The elements are laid out in 1080 x 1920 canvas units and reach the 270 x 480
 * output at a quarter of that size. The backend must be set before DrawFrame, and the pixels read
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/GoldenImage.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "UIFixture.h"

namespace {

using Engine::Color;
using Engine::Image;
using Engine::Vector2;

// A gradient over the mesh, bottom to top, as a colour effect would apply it.
class VerticalTint final : public Engine::BaseMeshEffect {
public:
    // Takes two passes, because the height range must be known before a vertex can be placed in
    // it. An empty mesh skips both loops.
    void ModifyMesh(Engine::VertexHelper& vh) override {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < vh.GetCurrentVertCount(); ++i) {
            lo = std::min(lo, vh.PopulateUIVertex(i).position.y);
            hi = std::max(hi, vh.PopulateUIVertex(i).position.y);
        }
        for (int i = 0; i < vh.GetCurrentVertCount(); ++i) {
            Engine::UIVertex v = vh.PopulateUIVertex(i);
            // A mesh with no height gets the bottom colour instead of a division by zero.
            const float t = hi > lo ? (v.position.y - lo) / (hi - lo) : 0.0f;
            // Replaces the vertex colour, so a colour set on the graphic does not show through.
            v.color = Color::Lerp(Color(0.2f, 0.4f, 1.0f), Color(1.0f, 1.0f, 1.0f), t);
            // v is a copy, so the change is lost unless written back.
            vh.SetUIVertex(v, i);
        }
    }
};

class UIGolden : public UITest::Fixture {
protected:
    // Returns null when the atlas does not load.
    static std::shared_ptr<Engine::Sprite> Art(const char* name) {
        auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/placeholder");
        return atlas ? atlas->GetSprite(name) : nullptr;
    }
    // Ten digit sprites cut from one texture of yellow glyphs.
    static std::shared_ptr<Engine::SpriteAsset> Digits() {
        // Needs the default font to exist; the test skips before calling this if it does not.
        Engine::Font& font = *Engine::Font::GetDefault();
        const int cell = 28;
        auto texture = std::make_shared<Engine::Texture>(cell * 10, cell);
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
        for (int d = 0; d < 10; ++d) {
            std::vector<Engine::Color32> pixels;
            int w = 0, h = 0;
            font.Render(std::string(1, static_cast<char>('0' + d)), 26, pixels, w, h);
            // Clipped to the cell, so a large glyph cannot spill into the next digit. Rows are
            // flipped on writing, glyph row 0 going to texture row 27, and only the glyph's alpha
            // is used, under a fixed yellow.
            for (int y = 0; y < std::min(h, cell); ++y)
                for (int x = 0; x < std::min(w, cell); ++x)
                    texture->SetPixel(d * cell + x, cell - 1 - y, {255, 200, 40, pixels[static_cast<std::size_t>(y * w + x)].a});
            // Only 18 of the cell's 28 pixels are used, which sets the digits closer together:
            // digit 3 takes x 84 to 102. Pushing in order makes the sprite index equal the digit.
            sprites.push_back(Engine::Sprite::Create(texture, Engine::Rect(static_cast<float>(d * cell), 0, 18, cell)));
        }
        return std::make_shared<Engine::SpriteAsset>("Digits", std::move(sprites));
    }
};

TEST_F(UIGolden, SamplePanel) {
    if (!Engine::Font::GetDefault()) GTEST_SKIP() << "no DejaVuSans.ttf (fonts-dejavu-core)";
    ASSERT_TRUE(Art("frame_0"));
    Engine::UIModule::Install();
    Engine::Canvas* canvas = MakeCanvas();  // 270 x 480 output: scale 0.25

    Image* panel = Make<Image>("Panel", canvas, {0, 0}, {900, 1500});
    panel->SetSprite(Art("frame_0"));
    panel->SetType(Image::Type::Sliced);
    panel->SetColor(Color(0.85f, 0.9f, 1.0f));

    Image* dial = Make<Image>("Dial", panel, {-200, 400}, {360, 360});
    dial->SetSprite(Art("disc"));
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);  // from the top, clockwise
    // 0.7 of a turn, a 252 degree sector.
    dial->SetFillAmount(0.7f);

    Image* bar = Make<Image>("Bar", panel, {220, 400}, {300, 120});
    // Filled with no sprite set, so this covers the fill of a plain rectangle: 0.4 of 300 units is
    // 120, or 30 output pixels.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.4f);
    bar->SetColor(Color(0.3f, 0.8f, 0.3f));

    Image* buttonImage = Make<Image>("Button", panel, {0, -80}, {600, 200});
    buttonImage->SetSprite(Art("frame_0"));
    buttonImage->SetType(Image::Type::Sliced);
    buttonImage->GetGameObject()->AddComponent<VerticalTint>();
    buttonImage->GetGameObject()->AddComponent<Engine::Button>();
    auto* label = Make<Engine::Text>("Label", buttonImage, {0, 0}, {600, 200});
    label->SetText("PLAY ∞");
    label->SetFontSize(80);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Color(0.1f, 0.1f, 0.2f));

    auto* text = Make<Engine::Text>("Text", panel, {0, -380}, {760, 220});
    text->SetText("Plain text wraps inside its rectangle, line after line.");
    text->SetFontSize(56);
    text->SetColor(Color(0.15f, 0.15f, 0.15f));

    auto* score = Make<Engine::RichTextLabel>("Score", panel, {0, -600}, {760, 100});
    score->SetSpriteAsset(Digits());
    // The sprite tags spell 120 from the label's own asset, so it needs no registering. The <i>
    // tags are not sprite tags and are drawn as text.
    score->SetText("Best <sprite index=1><sprite index=2><sprite index=0> <i>!</i>");
    score->SetFontSize(64);
    score->SetAlignment(Engine::TextAnchor::MiddleCenter);
    score->SetColor(Color(0.5f, 0.1f, 0.1f));

    // The output width of 270 against the reference 1080 gives the 0.25 scale, so the 900 x 1500
    // panel covers 225 x 375 pixels.
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(270, 480));
    Engine::RenderPipeline::DrawFrame();
    EXPECT_TRUE(GoldenImage::Matches(*Engine::RenderPipeline::GetBackend()->ReadPixels(), "ui/panel"));
}

}  // namespace
