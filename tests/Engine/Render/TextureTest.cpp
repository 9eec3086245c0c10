#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"

namespace {

using Engine::Color32;
using Engine::Texture;

TEST(Texture, PixelsAreAddressedFromTheBottomLeftAndSurvivePngRoundTrip) {
    Texture texture(3, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});     // bottom-left
    texture.SetPixel(2, 1, {0, 0, 255, 128});     // top-right, half transparent
    texture.SetPixel(5, 5, {1, 2, 3, 4});         // outside: ignored
    EXPECT_EQ(texture.GetPixels32().front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture.TopDownData()[2], (Color32{0, 0, 255, 128}));  // top row first for backends

    const auto file = std::filesystem::temp_directory_path() / "fuserelay_texture_roundtrip.png";
    ASSERT_TRUE(texture.SavePng(file));
    const auto loaded = Texture::LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWidth(), 3);
    EXPECT_EQ(loaded->GetHeight(), 2);
    EXPECT_EQ(loaded->GetPixels32(), texture.GetPixels32());
}

TEST(Texture, SamplingCoordinatesClampOrWrapAndEveryChangeBumpsTheVersion) {
    Texture texture(2, 2);
    texture.SetPixel(1, 0, {9, 9, 9, 9});
    EXPECT_EQ(texture.GetPixel(7, -3), (Color32{9, 9, 9, 9}));  // clamped to (1, 0)
    texture.SetWrapMode(Engine::TextureWrapMode::Repeat);
    EXPECT_EQ(texture.GetPixel(3, 2), (Color32{9, 9, 9, 9}));   // wrapped to (1, 0)
    EXPECT_EQ(texture.GetPixel(-1, -2), (Color32{9, 9, 9, 9}));

    const auto before = texture.GetContentVersion();
    texture.Fill({1, 1, 1, 1});
    EXPECT_GT(texture.GetContentVersion(), before);
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));  // wrong size refused
}

// Backends copy opaque textures instead of blending them, and fill one-colour regions instead
// of sampling them: both answers must follow every change.
TEST(Texture, OpacityAndUniformRegionsFollowTheContent) {
    Texture texture(3, 2);
    EXPECT_FALSE(texture.IsOpaque());  // transparent black
    texture.Fill({5, 6, 7, 255});
    EXPECT_TRUE(texture.IsOpaque());
    texture.SetPixel(2, 1, {5, 6, 7, 254});
    EXPECT_FALSE(texture.IsOpaque());
    texture.SetPixels32(std::vector<Color32>(6, Color32{1, 2, 3, 255}));
    EXPECT_TRUE(texture.IsOpaque());

    auto region = [&](int x0, int y0, int x1, int y1) {
        const Texture::RegionInfo info = texture.GetRegionInfo(x0, y0, x1, y1);
        return std::pair{info.uniformColor, info.opaque};
    };
    EXPECT_EQ(region(-5, -5, 9, 9), std::pair(std::optional(Color32{1, 2, 3, 255}), true));  // clamped to the image
    texture.SetPixel(2, 1, {1, 2, 3, 0});
    EXPECT_EQ(region(-5, -5, 9, 9), std::pair(std::optional<Color32>(), false));
    texture.SetPixel(0, 0, {9, 9, 9, 255});
    EXPECT_EQ(region(0, 0, 2, 2), std::pair(std::optional<Color32>(), true));
    EXPECT_EQ(region(0, 1, 2, 2), std::pair(std::optional(Color32{1, 2, 3, 255}), true));
    EXPECT_EQ(region(2, 1, 3, 2), std::pair(std::optional(Color32{1, 2, 3, 0}), false));
    EXPECT_EQ(region(3, 0, 5, 1), std::pair(std::optional<Color32>(), false));  // nothing inside
}

TEST(Texture, UndecodableDataGivesNull) {
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(Texture::Decode(garbage));
    EXPECT_FALSE(Texture::Decode({}));
    EXPECT_FALSE(Texture::LoadPng("/nonexistent/fuserelay.png"));
}

TEST(Sprite, RectPivotAndBordersAreKeptInsideTheTexture) {
    auto texture = std::make_shared<Texture>(64, 32);
    const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(48, 0, 32, 40), {0.5f, 0.0f}, 0.0f,
                                               {20, 0, 20, 50});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetRect(), Engine::Rect(48, 0, 16, 32));  // clipped to the texture
    EXPECT_FLOAT_EQ(sprite->GetPixelsPerUnit(), 100.0f);          // a zero density falls back
    EXPECT_EQ(sprite->GetPivot(), Engine::Vector2(8, 0));
    const Engine::Vector4 border = sprite->GetBorder();           // scaled to fit 16 x 32
    EXPECT_FLOAT_EQ(border.x + border.z, 16.0f);
    EXPECT_FLOAT_EQ(border.w, 32.0f);
    EXPECT_FALSE(Engine::Sprite::Create(nullptr));
}

TEST(SpriteAtlas, KeepsOrderAndFindsByNameIgnoringCase) {
    auto texture = std::make_shared<Texture>(4, 4);
    Engine::SpriteAtlas atlas("environment");
    for (const char* name : {"frame_1", "frame_0"}) {
        auto sprite = Engine::Sprite::Create(texture);
        sprite->SetName(name);
        EXPECT_TRUE(atlas.Add(sprite));
    }
    auto duplicate = Engine::Sprite::Create(texture);
    duplicate->SetName("FRAME_0");
    EXPECT_FALSE(atlas.Add(duplicate));
    EXPECT_FALSE(atlas.Add(nullptr));

    ASSERT_EQ(atlas.GetSpriteCount(), 2);
    EXPECT_EQ(atlas.GetSprites()[0]->GetName(), "frame_1");
    EXPECT_EQ(atlas.GetSprite("Frame_0"), atlas.GetSprites()[1]);
    EXPECT_EQ(atlas.GetSprite("frame_2"), nullptr);
}

}  // namespace
