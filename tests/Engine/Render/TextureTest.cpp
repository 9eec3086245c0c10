#include <sys/resource.h>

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

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A valid PNG header claiming width x height RGBA pixels, followed by a token of image data.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutChunk(png, "IEND", {});
    return png;
}

long PeakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A few bytes can claim a picture of gigabytes: the claim is refused before any buffer is sized
// from it, and the refusal says what was claimed.
TEST(Texture, ImagesBeyondTheBoundAreRefusedBeforeAllocating) {
    const long peakBefore = PeakResidentKiB();
    const auto bomb = PngClaiming(30000, 30000);
    EXPECT_LT(bomb.size(), 80u);
    const Texture::Decoded decoded = Texture::DecodePng(bomb);
    EXPECT_TRUE(decoded.pixels.empty());
    EXPECT_NE(decoded.error.find("30000 x 30000"), std::string::npos) << decoded.error;
    EXPECT_FALSE(Texture::Decode(bomb));

    // The same claim in a JPEG frame header (SOI, then SOF0: length, precision, height, width).
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x75, 0x30, 0x75, 0x30,
                                            0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    const auto size = Texture::JpegSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 30000);
    EXPECT_EQ(size->height, 30000);
    EXPECT_FALSE(Texture::Decode(jpeg));
    EXPECT_LT(PeakResidentKiB() - peakBefore, 64 * 1024) << "KiB more at the peak";

    const struct {
        std::uint64_t Width, Height;
        bool Within;
    } bounds[] = {{1, 1, true},       {8192, 4096, true}, {4096, 8192, true}, {8193, 1, false},
                  {1, 8193, false},   {8192, 4097, false}, {0, 10, false},     {30000, 30000, false}};
    for (const auto& b : bounds)
        EXPECT_EQ(Texture::WithinDecodeBound(b.Width, b.Height), b.Within) << b.Width << " x " << b.Height;
    // Within the bound the same header is an ordinary (if broken) PNG, not a refused one.
    EXPECT_EQ(Texture::DecodePng(PngClaiming(64, 64)).error.find("claims"), std::string::npos);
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
