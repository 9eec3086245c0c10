#include <gtest/gtest.h>

#include "Engine/Render/Texture.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"

namespace {

class TextTest : public UITest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (!Engine::Font::GetDefault()) GTEST_SKIP() << "no DejaVuSans.ttf (fonts-dejavu-core)";
    }
    // Line quads of a label: its text vertices come four per run of text.
    static int Lines(Engine::Text* t) { return t->GetMesh().GetCurrentVertCount() / 4; }
};

TEST_F(TextTest, WrapsAtSpacesAndKeepsExplicitBreaks) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* text = Make<Engine::Text>("Text", canvas, {}, {300, 400});
    text->SetFontSize(40);
    text->SetText("one two three four five six");
    Engine::Canvas::ForceUpdateCanvases();
    const int wrapped = Lines(text);
    EXPECT_GE(wrapped, 2);
    text->SetWrap(false);
    EXPECT_EQ(Lines(text), 1);
    text->SetText("a\nb\n\nc");
    EXPECT_EQ(Lines(text), 3);  // the empty line has no quad but keeps its height
    const auto v = text->GetMesh().GetVertices();
    const float lineHeight = v[1].position.y - v[4 + 1].position.y;
    EXPECT_NEAR(v[4 + 1].position.y - v[8 + 1].position.y, 2 * lineHeight, 0.01f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndEachLine) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* text = Make<Engine::Text>("Text", canvas, {}, {400, 400});
    text->SetFontSize(40);
    text->SetText("∞");
    const Engine::Rect r = text->GetRectTransform()->GetRect();
    struct Case {
        Engine::TextAnchor anchor;
        float x, y;  // where the glyph quad's centre sits, as fractions of the rect
    };
    const Case cases[] = {{Engine::TextAnchor::UpperLeft, 0.0f, 1.0f},
                          {Engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {Engine::TextAnchor::LowerRight, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        text->SetAlignment(c.anchor);
        const auto v = text->GetMesh().GetVertices();
        ASSERT_EQ(v.size(), 4u);
        const float w = v[2].position.x - v[0].position.x;
        const float h = v[1].position.y - v[0].position.y;
        EXPECT_GT(w, 10.0f);  // the infinity sign has a real glyph
        const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[1].position.y) / 2;
        EXPECT_NEAR(cx, r.x + c.x * (r.width - w) + w / 2, 0.5f);
        EXPECT_NEAR(cy, r.y + c.y * (r.height - h) + h / 2, 2.0f);
    }
    EXPECT_NE(text->GetMainTexture(), nullptr);
}

// A label that only fades, moves or changes colour draws the glyphs it already has: they are
// white, tinted by the vertex colour, so nothing is rasterised or uploaded again. New text, or
// the same text at another size, is rasterised anew.
TEST_F(TextTest, AFadingLabelKeepsItsGlyphs) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* text = Make<Engine::Text>("Text", canvas, {}, {300, 100});
    text->SetFontSize(40);
    text->SetText("12");
    text->GetMesh();
    const Engine::Texture* glyphs = text->GetMainTexture();
    ASSERT_NE(glyphs, nullptr);
    const auto id = glyphs->GetInstanceID();
    const std::uint64_t version = glyphs->GetContentVersion();
    text->SetColor({1, 0.5f, 0.5f, 0.25f});
    text->GetRectTransform()->SetSizeDelta({320, 100});
    const auto v = text->GetMesh().GetVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].color.a, 64);
    EXPECT_EQ(text->GetMainTexture()->GetInstanceID(), id);
    EXPECT_EQ(text->GetMainTexture()->GetContentVersion(), version);
    for (auto change : {+[](Engine::Text* t) { t->SetText("13"); }, +[](Engine::Text* t) { t->SetFontSize(60); }}) {
        const auto before = text->GetMainTexture()->GetInstanceID();
        change(text);
        text->GetMesh();
        EXPECT_NE(text->GetMainTexture()->GetInstanceID(), before);
    }
}

}  // namespace
