#include <sys/resource.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Core/LogCapture.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Backends/SdlRendererBackend.h"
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

// Formats other than PNG go through the image library loaded on first use.
// JPEG (a downloaded picture) goes through the image library, loaded for it; other formats are
// refused, since their decoders would size buffers from headers nobody checked.
TEST(Texture, JpegDecodesThroughTheImageLibraryAndOtherFormatsAreRefused) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 30, 40, 255));
    auto encode = [surface](bool jpeg) {
        std::vector<std::uint8_t> bytes(64 * 1024);
        SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
        const int status = jpeg ? IMG_SaveJPG_RW(surface, rw, 0, 95) : SDL_SaveBMP_RW(surface, rw, 0);
        bytes.resize(status == 0 ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
        SDL_RWclose(rw);
        return bytes;
    };
    const std::vector<std::uint8_t> jpeg = encode(true);
    ASSERT_FALSE(jpeg.empty()) << SDL_GetError();
    const auto texture = Texture::Decode(jpeg);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(texture->GetHeight(), 8);
    const Color32 c = texture->GetPixel(5, 3);
    EXPECT_LE(std::abs(c.r - 200) + std::abs(c.g - 30) + std::abs(c.b - 40), 8);
    EXPECT_EQ(c.a, 255);

    const std::vector<std::uint8_t> bmp = encode(false);
    ASSERT_FALSE(bmp.empty()) << SDL_GetError();
    EXPECT_FALSE(Texture::Decode(bmp));
    SDL_FreeSurface(surface);
}

// CRC-32 as PNG chunks carry it, bit by bit.
std::uint32_t Crc(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A chunk: length, type, data and CRC (a wrong one unless goodCrc).
std::vector<std::uint8_t> Chunk(const std::string& type, const std::string& data, bool goodCrc) {
    std::vector<std::uint8_t> out(12 + data.size());
    PutBigEndian(out, 0, static_cast<std::uint32_t>(data.size()));
    for (std::size_t i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(type[i]);
    for (std::size_t i = 0; i < data.size(); ++i) out[8 + i] = static_cast<std::uint8_t>(data[i]);
    PutBigEndian(out, 8 + data.size(), Crc(&out[4], 4 + data.size()) ^ (goodCrc ? 0u : 1u));
    return out;
}

// `bytes` with `insert` in place of `count` bytes at `at`.
std::vector<std::uint8_t> Spliced(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t count,
                                  const std::vector<std::uint8_t>& insert) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::uint8_t b : insert) out.push_back(b);
    for (std::size_t i = at + count; i < bytes.size(); ++i) out.push_back(bytes[i]);
    return out;
}

// The PNG file of a texture, as bytes.
std::vector<std::uint8_t> PngOf(const Texture& texture) {
    const auto file = std::filesystem::temp_directory_path() / ("fuserelay_png_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(texture.SavePng(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

std::shared_ptr<Texture> Pattern() {
    auto texture = std::make_shared<Texture>(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(80 * y), 7, 255});
    return texture;
}

TEST(Texture, PngPixelsAreDecodedWhenFirstReadAndCanBeLetGo) {
    const auto original = Pattern();
    const auto texture = Texture::Decode(PngOf(*original));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 5);
    EXPECT_EQ(texture->GetHeight(), 3);
    EXPECT_FALSE(texture->HasPixelsInMemory());
    const auto version = texture->GetContentVersion();
    EXPECT_EQ(texture->GetPixel(4, 2), original->GetPixel(4, 2));
    EXPECT_TRUE(texture->HasPixelsInMemory());
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HasPixelsInMemory());
    EXPECT_EQ(texture->GetPixels32(), original->GetPixels32());  // decoded again, the same
    EXPECT_EQ(texture->GetContentVersion(), version);

    // Changed pixels no longer come from the file: they stay.
    texture->SetPixel(0, 0, {1, 2, 3, 4});
    texture->ReleasePixels();
    EXPECT_TRUE(texture->HasPixelsInMemory());
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    Texture made(2, 2);
    made.ReleasePixels();
    EXPECT_TRUE(made.HasPixelsInMemory());
}

// A 4 x 3 palette PNG of opaque red, translucent green, transparent and opaque blue, and the RGBA
// it stands for.
std::vector<std::uint8_t> PalettePng(Texture& rgba) {
    const std::uint8_t colours[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    const std::uint8_t indices[] = {3, 1, 2, 1,   // top row
                                    1, 3, 3, 2,
                                    0, 0, 1, 3};  // bottom row
    for (int i = 0; i < 12; ++i) {
        const std::uint8_t* c = &colours[indices[i] * 4];
        rgba.SetPixel(i % 4, 2 - i / 4, {c[0], c[1], c[2], c[3]});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 3;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = 4;
    std::vector<std::uint8_t> bytes(1024);
    png_alloc_size_t size = bytes.size();
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, indices, 0, colours)) << image.message;
    bytes.resize(size);
    return bytes;
}

// A palette PNG stays a byte a pixel, and reads and answers as the RGBA it stands for; a change
// makes it RGBA.
TEST(Texture, APalettePngIsHeldAsItsIndicesAndReadsAsItsColours) {
    Texture rgba(4, 3);
    const auto texture = Texture::Decode(PalettePng(rgba));
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->GetIndexed().indices, nullptr);
    EXPECT_EQ(texture->GetPixels32(), rgba.GetPixels32());
    EXPECT_EQ(texture->GetPixel(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(texture->IsOpaque());
    const Texture::RegionInfo red = texture->GetRegionInfo(0, 0, 2, 1);
    EXPECT_EQ(red.uniformColor, (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(red.opaque);
    const Texture::RegionInfo mixed = texture->GetRegionInfo(1, 1, 3, 3);
    EXPECT_FALSE(mixed.uniformColor);
    EXPECT_FALSE(mixed.opaque);
    EXPECT_TRUE(std::equal(rgba.TopDownData(), rgba.TopDownData() + 12, texture->TopDownData()));

    texture->ReleasePixels();
    EXPECT_FALSE(texture->HasPixelsInMemory());
    texture->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(texture->GetIndexed().indices, nullptr);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture->GetPixel(3, 2), rgba.GetPixel(3, 2));

    // Held as indices for good (made from decoded indices, not a file): letting go frees only the
    // RGBA made of them.
    Texture::Decoded decoded;
    decoded.width = 2;
    decoded.height = 1;
    decoded.indices = {1, 0};
    decoded.palette.assign(256, Color32{0, 0, 0, 255});
    decoded.palette[1] = {7, 8, 9, 255};
    const auto made = Texture::FromDecoded(std::move(decoded));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsOpaque());
    EXPECT_EQ(made->TopDownData()[0], (Color32{7, 8, 9, 255}));
    made->ReleasePixels();
    EXPECT_TRUE(made->HasPixelsInMemory());
    EXPECT_EQ(made->GetPixel(0, 0), (Color32{7, 8, 9, 255}));
}

// What stays decoded is what was read lately: when a texture decodes, those not read for more
// than a second of unscaled game time let their pixels go (and decode again when read).
TEST(Texture, PixelsNotReadLatelyGoWhenAnotherTextureDecodes) {
    const std::vector<std::uint8_t> png = PngOf(*Pattern());
    const auto old = Texture::Decode(png), recent = Texture::Decode(png), changed = Texture::Decode(png);
    const auto later = Texture::Decode(png), last = Texture::Decode(png);
    old->GetPixel(0, 0);
    changed->SetPixel(0, 0, {1, 2, 3, 4});  // no longer from the file: never let go
    for (int i = 0; i < 4; ++i) Engine::Time::BeginFrame(0.25f);  // 1 s
    recent->GetPixel(0, 0);
    Engine::Time::BeginFrame(0.25f);
    later->GetPixel(0, 0);  // old was read 1.25 s ago, recent 0.25 s ago
    EXPECT_FALSE(old->HasPixelsInMemory());
    EXPECT_TRUE(recent->HasPixelsInMemory());
    EXPECT_TRUE(changed->HasPixelsInMemory());
    EXPECT_TRUE(later->HasPixelsInMemory());
    EXPECT_EQ(old->GetPixels32(), Pattern()->GetPixels32());  // decoded again
    EXPECT_EQ(changed->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    for (int i = 0; i < 12; ++i) Engine::Time::BeginFrame(0.25f);
    last->GetPixel(0, 0);  // everything else is 3 s old now, the changed one kept
    EXPECT_FALSE(old->HasPixelsInMemory());
    EXPECT_FALSE(recent->HasPixelsInMemory());
    EXPECT_TRUE(changed->HasPixelsInMemory());
}

// What the decoder would refuse is refused at load, without decoding: the chunks up to the end of
// the image data whole, the critical ones with good CRCs, a sound header. A damaged ancillary
// chunk and whatever follows the image data are skipped, as the decoder skips them.
TEST(Texture, DamagedPngsAreRefusedAtLoad) {
    const auto original = Pattern();
    const std::vector<std::uint8_t> png = PngOf(*original);
    // Chunk offsets: signature, IHDR (8 + 25), then the image data up to IEND (the last 12 bytes).
    const std::size_t ihdr = 8, afterHeader = 8 + 25, iend = png.size() - 12;
    auto with = [&](auto change) {
        std::vector<std::uint8_t> bytes = png;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"whole", png, true},
        {"cut in the image data", std::vector<std::uint8_t>(png.begin(), png.begin() + (afterHeader + iend) / 2), false},
        {"cut before the first chunk", std::vector<std::uint8_t>(png.begin(), png.begin() + 10), false},
        {"no end chunk", std::vector<std::uint8_t>(png.begin(), png.begin() + iend), true},
        {"end chunk cut", std::vector<std::uint8_t>(png.begin(), png.begin() + iend + 5), true},
        {"image data damaged", with([&](auto& b) { b[afterHeader + 9] ^= 0x40; }), false},
        {"header damaged", with([&](auto& b) { b[ihdr + 9] ^= 0x01; }), false},
        {"damaged note before the data", Spliced(png, afterHeader, 0, Chunk("tEXt", std::string("a\0b", 3), false)),
         true},
        {"damaged trailer", with([&](auto& b) { b[iend + 5] ^= 0x01; }), true},
        {"no image data", Spliced(png, afterHeader, iend - afterHeader, {}), false},
        {"bit depth 3", Spliced(png, ihdr, 25, Chunk("IHDR", std::string("\0\0\0\5\0\0\0\3\3\6\0\0\0", 13), true)),
         false},
    };
    for (const auto& c : cases) {
        EngineTest::LogCapture log;
        const auto texture = Texture::Decode(c.bytes);
        EXPECT_EQ(texture != nullptr, c.loads) << c.what;
        EXPECT_EQ(log.Messages.size(), c.loads ? 0u : 1u) << c.what;
        if (texture) {
            EXPECT_EQ(texture->GetPixels32(), original->GetPixels32()) << c.what;
        }
        // The decoder itself agrees with the check.
        EXPECT_EQ(Texture::DecodePng(c.bytes).error.empty(), c.loads) << c.what;
    }
}

// A file whose chunks are sound but whose compressed data is not: found out when first drawn,
// said once, and drawn transparent.
TEST(Texture, ACraftedPngFailsWhenFirstReadAndStaysTransparent) {
    std::vector<std::uint8_t> png = PngOf(*Pattern());
    const std::size_t data = 8 + 25;
    const std::size_t length = (std::size_t{png[data + 2]} << 8) | png[data + 3];
    for (std::size_t i = data + 8; i < data + 8 + length; ++i) png[i] = 0xff;  // not a deflate stream
    PutBigEndian(png, data + 8 + length, Crc(&png[data + 4], length + 4));

    const auto texture = Texture::Decode(png);
    ASSERT_TRUE(texture);
    texture->SetName("crafted");
    EngineTest::LogCapture log;
    EXPECT_EQ(texture->GetPixel(2, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(texture->GetPixel(4, 0), (Color32{0, 0, 0, 0}));
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_NE(log.Messages[0].Text.find("crafted"), std::string::npos);
}

// A window's renderer keeps its own copy of what it uploaded; the texture's decoded pixels go.
TEST(Texture, AWindowLetsDecodedPixelsGoOnceUploaded) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 5, 3, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto backend = Engine::CreateSdlRendererBackend(window);
        ASSERT_TRUE(backend);
        const auto original = Pattern();
        const auto texture = Texture::Decode(PngOf(*original));
        ASSERT_TRUE(texture);
        const std::vector<Engine::RenderVertex> quad = {
            {0, 0, {255, 255, 255, 255}, 0, 0}, {5, 0, {255, 255, 255, 255}, 1, 0},
            {5, 3, {255, 255, 255, 255}, 1, 1}, {0, 3, {255, 255, 255, 255}, 0, 1}};
        const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
        for (int frame = 0; frame < 2; ++frame) {
            backend->Clear({0, 0, 0, 255});
            backend->DrawTriangles(texture.get(), quad, indices);
            EXPECT_FALSE(texture->HasPixelsInMemory()) << frame;  // uploaded once, then let go
            const auto shown = backend->ReadPixels();
            EXPECT_EQ(shown->GetPixel(3, 1), original->GetPixel(3, 1)) << frame;
            backend->Present();
        }
        texture->SetPixel(3, 1, {9, 9, 9, 255});  // decoded again, changed, uploaded again
        backend->DrawTriangles(texture.get(), quad, indices);
        EXPECT_EQ(backend->ReadPixels()->GetPixel(3, 1), (Color32{9, 9, 9, 255}));
        EXPECT_TRUE(texture->HasPixelsInMemory());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
