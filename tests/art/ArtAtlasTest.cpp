// The built art against its list (docs/art.md): every listed atlas loads through the engine with
// exactly the listed sprites in the listed order, every sprite has visible pixels, and the
// pieces the game looks up by name or index are where it looks.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"

namespace {

struct ListedAtlas {
    std::string name;
    std::vector<std::string> sprites;
};

// "## `Atlas`" opens an atlas; each following table row "| `sprite` | ..." lists one sprite.
std::vector<ListedAtlas> ReadArtDoc() {
    std::ifstream in(FUSERELAY_ART_DOC);
    std::vector<ListedAtlas> atlases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("## `")) {
            atlases.push_back({line.substr(4, line.find('`', 4) - 4), {}});
        } else if (!atlases.empty() && line.starts_with("| `")) {
            atlases.back().sprites.push_back(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return atlases;
}

std::shared_ptr<Engine::SpriteAtlas> Load(const std::string& name) {
    return Engine::Resources::Load<Engine::SpriteAtlas>("art/" + name);
}

bool HasVisiblePixel(const Engine::Sprite& sprite) {
    const auto& texture = *sprite.GetTexture();
    for (const auto& pixel : texture.GetPixels32())
        if (pixel.a > 0) return true;
    return false;
}

TEST(ArtAtlases, DocListsExactlyTheBuiltAtlases) {
    const auto listed = ReadArtDoc();
    ASSERT_FALSE(listed.empty()) << "no atlases in " << FUSERELAY_ART_DOC;
    std::set<std::string> documented;
    for (const auto& atlas : listed) documented.insert("art/" + atlas.name);
    std::set<std::string> built;
    for (const auto& path : ContactSheet::FindAtlasPaths(Engine::Resources::GetRoot()))
        if (path != "art/placeholder") built.insert(path);  // the engine's own test art
    EXPECT_EQ(documented, built);
}

TEST(ArtAtlases, EveryListedAtlasLoadsWithItsSpritesInOrder) {
    for (const auto& listed : ReadArtDoc()) {
        SCOPED_TRACE(listed.name);
        const auto atlas = Load(listed.name);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->GetName(), listed.name);
        ASSERT_EQ(atlas->GetSpriteCount(), static_cast<int>(listed.sprites.size()));
        for (int i = 0; i < atlas->GetSpriteCount(); ++i) {
            const auto& sprite = atlas->GetSprites()[static_cast<std::size_t>(i)];
            EXPECT_EQ(sprite->GetName(), listed.sprites[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(HasVisiblePixel(*sprite)) << sprite->GetName() << " rasterised to nothing";
        }
    }
}

TEST(ArtAtlases, GameLookupsFindTheirPieces) {
    // The level count is the two collection rows together; every picture must be its own.
    const auto iceCreams = Load("IceCreamAtlas");
    const auto rewards = Load("RewardIceCreamAtlas");
    ASSERT_TRUE(iceCreams && rewards);
    EXPECT_EQ(iceCreams->GetSpriteCount(), 20);
    EXPECT_EQ(rewards->GetSpriteCount(), 10);
    // Natural order: the picture ending in 2 comes before the one ending in 10.
    EXPECT_EQ(iceCreams->GetSprites()[2]->GetName(), "icecream_2");
    EXPECT_EQ(iceCreams->GetSprites()[10]->GetName(), "icecream_10");

    const auto gifts = Load("GiftBoxAtlas");
    ASSERT_TRUE(gifts);
    EXPECT_GE(gifts->GetSpriteCount(), 6);

    // Frames are asked for as "Frame_0"/"Frame_1" and stretched, so they must be sliced.
    const auto environment = Load("EnvironmentAtals");
    ASSERT_TRUE(environment);
    for (const char* frame : {"Frame_0", "Frame_1"}) {
        const auto sprite = environment->GetSprite(frame);
        ASSERT_TRUE(sprite) << frame;
        const auto border = sprite->GetBorder();
        EXPECT_GT(border.x, 0.0f);
        EXPECT_GT(border.w, 0.0f);
        EXPECT_NEAR(sprite->GetSize().x, 1.08f, 1e-4f);
    }

    // Rich-text numbers index the digit font: 0-9 are the digits, 10 infinity, 11 the sign.
    const auto digits = Load("DigitAtlas");
    ASSERT_TRUE(digits);
    ASSERT_EQ(digits->GetSpriteCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(digits->GetSprites()[static_cast<std::size_t>(i)]->GetName(), "digit_" + std::to_string(i));
}

TEST(ContactSheet, ComposesEveryAtlasIntoOneImage) {
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> atlases;
    for (const auto& listed : ReadArtDoc()) atlases.push_back(Load(listed.name));
    atlases.push_back(nullptr);  // skipped, not a crash

    ContactSheet::Options options;
    options.tile = 64;
    options.columns = 5;
    const auto sheet = ContactSheet::Compose(atlases, options);
    ASSERT_TRUE(sheet);
    int rows = 0;
    for (const auto& atlas : atlases)
        if (atlas) rows += (atlas->GetSpriteCount() + 4) / 5;
    // Each tile row is at least a tile high; the width is exactly the columns and margins.
    EXPECT_GE(sheet->GetHeight(), rows * 64);
    EXPECT_EQ(sheet->GetWidth(), 2 * 16 + 5 * (64 + 8) - 8);

    // A sprite lands in its tile: the first tile is not left as bare checkerboard.
    const auto single = ContactSheet::Compose({Load("GiftBoxAtlas")}, options);
    ASSERT_TRUE(single);
    bool changed = false;
    const int top = single->GetHeight() - 1 - (16 + 32);
    for (int y = top - 63; y <= top && !changed; ++y)
        for (int x = 16; x < 16 + 64 && !changed; ++x) {
            const auto c = single->GetPixel(x, y);
            changed = !(c == Engine::Color32{91, 97, 222, 255} || c == Engine::Color32{104, 110, 230, 255});
        }
    EXPECT_TRUE(changed);
}

}  // namespace
