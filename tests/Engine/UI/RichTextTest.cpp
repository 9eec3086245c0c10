/*
 * Checks how sprite tags are split out of a string, then how a label draws the resulting tokens.
 * The two stages treat errors differently: a tag the parser cannot read stays in the text as
 * written, while a well-formed tag whose sprite cannot be found draws nothing. Parser cases
 * compare flattened strings; the label test inspects the mesh after a canvas update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Texture.h"
#include "Engine/UI/RichText.h"
#include "UIFixture.h"

namespace {

using Engine::ParseRichText;
using Engine::RichTextToken;

// Tokens written compactly: "text" for literals, "#N" / "A#N" for sprites.
std::vector<std::string> Compact(const std::vector<RichTextToken>& tokens) {
    // A literal "#3" would look the same as sprite 3 here, so the cases contain no such text.
    std::vector<std::string> out;
    for (const RichTextToken& t : tokens)
        out.push_back(!t.isSprite ? t.text : (t.asset ? *t.asset : std::string()) + "#" + std::to_string(t.index));
    return out;
}

TEST(RichTextParse, SpriteTagsGoodAndBad) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Spaces around "=" and before ">" are accepted and leading zeros dropped, but a ten-digit
    // index is refused. Rejected tags are not split from the text around them: "a < b " stays one
    // token.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"<sprite index=3>", {"#3"}},
        {"x<sprite index=12>y", {"x", "#12", "y"}},
        {"<sprite=\"Digits\" index=0>", {"Digits#0"}},
        {"<sprite = \"Digits\"  index = 7 >", {"Digits#7"}},
        // The digits of a number, one tag each.
        {"<sprite index=1><sprite index=0><sprite index=5>", {"#1", "#0", "#5"}},
        {"<sprite index=007>", {"#7"}},
        // Not sprite tags: drawn as text.
        {"<b>bold</b>", {"<b>bold</b>"}},
        {"<sprite>", {"<sprite>"}},
        {"<sprite index=>", {"<sprite index=>"}},
        {"<sprite index=-1>", {"<sprite index=-1>"}},
        {"<sprite index=1x>", {"<sprite index=1x>"}},
        {"<sprite index=1234567890>", {"<sprite index=1234567890>"}},
        {"<spritex index=1>", {"<spritex index=1>"}},
        {"<sprite=Digits index=1>", {"<sprite=Digits index=1>"}},
        {"<sprite=\"\" index=1>", {"<sprite=\"\" index=1>"}},
        {"<sprite index=1", {"<sprite index=1"}},
        {"a < b <sprite index=2>", {"a < b ", "#2"}},
        {"<<sprite index=4>>", {"<", "#4", ">"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Compact(ParseRichText(c.text)), c.tokens) << c.text;
}

// Only the label test needs a canvas and so the fixture; the parser cases use plain TEST.
class RichTextLabelTest : public UITest::Fixture {};

TEST_F(RichTextLabelTest, SpritesComeFromTheLabelsAssetOrTheNamedOne) {
    // Two 10 x 10 cells side by side, shared by both assets.
    auto texture = std::make_shared<Engine::Texture>(20, 10);
    auto digit = [&](float x) { return Engine::Sprite::Create(texture, Engine::Rect(x, 0, 10, 10)); };
    auto own = std::make_shared<Engine::SpriteAsset>("Own", std::vector{digit(0), digit(10)});
    auto other = std::make_shared<Engine::SpriteAsset>("Other", std::vector{digit(10)});
    // Makes "Other" reachable by name from a tag; "Own" is reached through the label instead.
    Engine::SpriteAsset::Register(other);

    Engine::Canvas* canvas = MakeCanvas();
    auto* label = Make<Engine::RichTextLabel>("Label", canvas, {}, {600, 100});
    label->SetSpriteAsset(own);
    // In order: the label's second sprite, the other asset's first, an index past the label's two
    // sprites, and a name that was not registered.
    label->SetText("<sprite index=1><sprite=\"Other\" index=0><sprite index=9><sprite=\"Nobody\" index=0>");
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::VertexHelper& mesh = label->GetMesh();
    // Two sprites drawn (the missing ones draw nothing), each its own section of that texture.
    ASSERT_EQ(mesh.GetSections().size(), 2u);
    // The sections stay separate although they share a texture; two quads of four vertices make 8.
    for (const auto& s : mesh.GetSections()) EXPECT_EQ(s.texture, texture.get());
    EXPECT_EQ(mesh.GetCurrentVertCount(), 8);
}

}  // namespace
