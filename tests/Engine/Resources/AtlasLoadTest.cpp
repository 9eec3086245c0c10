/*
 * Checks PNG decoding and sprite atlas loading against slower or independent references. PNG bytes
 * are built in memory with libpng; the decode test compares the engine's pixels for them with
 * SDL_image's. The atlas tests write such images and a JSON manifest to a temporary resource root,
 * load them by the atlas or batch path, then clear the resource cache and load the same content
 * piece by piece. Both results are flattened into plain values plus log lines, so one equality
 * covers pixels, order and messages.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

// A PNG of any colour type and depth, encoded with libpng so every kind the art tools may write
// can be fed to the decoder. `samples` is row after row, one value per channel (palette: index).
struct PngKind {
    const char* what;
    int colorType;
    int bitDepth;
    bool interlaced;
    // Samples stored per pixel, so 1 for a palette image. It sizes the rows handed to libpng and
    // must agree with colorType.
    int channels;
    std::vector<png_color> palette;
    // Alpha for the leading palette entries; by the PNG format, entries past its end are opaque.
    // {255, 0} on four colours makes only index 1 transparent.
    std::vector<png_byte> paletteAlpha;
    bool colourKey = false;  // tRNS on a grey or RGB image: the value of sample 0 is transparent
};

// Returns the whole PNG file as bytes. `samples` must hold width * height * channels values, each
// within the bit depth, because the row buffer is sized from those numbers and not from the
// vector.
std::string EncodePng(const PngKind& kind, int width, int height, const std::vector<unsigned>& samples) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    // The header is set first because the palette and transparency that follow are understood in
    // terms of its colour type and depth.
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!kind.palette.empty()) png_set_PLTE(png, info, kind.palette.data(), static_cast<int>(kind.palette.size()));
    if (!kind.paletteAlpha.empty())
        png_set_tRNS(png, info, kind.paletteAlpha.data(), static_cast<int>(kind.paletteAlpha.size()), nullptr);
    if (kind.colourKey) {
        png_color_16 key{};
        key.gray = key.red = static_cast<png_uint_16>(samples[0]);
        // The modulo keeps the index inside the first pixel: with one channel it falls back to
        // sample 0, with three it picks samples 1 and 2. The key is thus the first pixel's own
        // colour, so at least one pixel turns out transparent.
        key.green = static_cast<png_uint_16>(samples[1 % kind.channels]);
        key.blue = static_cast<png_uint_16>(samples[2 % kind.channels]);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the header, palette and transparency chunks. The row transforms come after it, since
    // libpng checks them against the bit depth that this call passes to the writer; a byte swap
    // requested sooner would be ignored.
    png_write_info(png, info);
    // The rows below spend a whole byte on each sample and libpng squeezes them together. A 13
    // pixel row of 2-bit grey becomes 26 bits, so its fourth byte is only partly used.
    if (kind.bitDepth < 8) png_set_packing(png);
    if (kind.bitDepth == 16) png_set_swap(png);  // rows below are little-endian 16-bit words
    const int bytesPerSample = kind.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> rows(static_cast<std::size_t>(width) * height * kind.channels * bytesPerSample);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Takes the low two bytes of the sample, which come first on a little-endian host; this is
        // the word order the swap above expects.
        if (bytesPerSample == 2) std::memcpy(&rows[i * 2], &samples[i], 2);
        else rows[i] = static_cast<png_byte>(samples[i]);
    }
    std::vector<png_bytep> rowPointers(height);
    for (int y = 0; y < height; ++y)
        rowPointers[y] = &rows[static_cast<std::size_t>(y) * width * kind.channels * bytesPerSample];
    // Runs all the Adam7 passes itself when the image is interlaced, which is why every row must
    // be in memory at once.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What SDL_image made of the same bytes, top row first: the decoder's reference.
std::vector<Engine::Color32> DecodeWithSdlImage(const std::string& bytes, int* width, int* height) {
    // The final 1 makes SDL_image close the stream. On failure the result is empty and width and
    // height are left untouched.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) return {};
    // RGBA32 means the bytes lie in R, G, B, A order on any host, so rows can be copied straight
    // into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    *width = rgba->w;
    *height = rgba->h;
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    // Copies row by row because a surface's pitch may be larger than width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(row) * rgba->w],
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST(TextureDecode, PngPixelsMatchSdlImageForEveryColourTypeAndDepth) {
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    const PngKind specs[] = {
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, 4, {}, {}},
        {"rgba8 interlaced", PNG_COLOR_TYPE_RGBA, 8, true, 4, {}, {}},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, 3, {}, {}},
        {"rgb8 colour key", PNG_COLOR_TYPE_RGB, 8, false, 3, {}, {}, true},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, 4, {}, {}},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, 1, {}, {}},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, 1, {}, {}},
        {"grey+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 2, {}, {}},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, 1, palette, {}},
        {"palette8 one transparent", PNG_COLOR_TYPE_PALETTE, 8, false, 1, palette, {255, 0}},
        {"palette8 translucent", PNG_COLOR_TYPE_PALETTE, 8, false, 1, palette, {255, 128, 0}},
    };
    const int width = 13, height = 7;  // odd sizes: rows that do not end on a byte of packed samples
    for (const PngKind& kind : specs) {
        // Largest sample value: 3 for 2-bit grey, 255 for 8-bit, 65535 for 16-bit. Palette images
        // stop at 3 whatever their depth, since the palette has four entries and a higher index
        // would point past it.
        const unsigned max = kind.colorType == PNG_COLOR_TYPE_PALETTE ? 3u : (1u << kind.bitDepth) - 1;
        std::vector<unsigned> samples(static_cast<std::size_t>(width) * height * kind.channels);
        // Scatters the values while keeping them the same on each run. For 8-bit samples the first
        // three are 0, 243 and 230, which is also the transparent colour of the colour key case.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned>(i * 2654435761u >> 7) % (max + 1);
        const std::string bytes = EncodePng(kind, width, height, samples);

        int refWidth = 0, refHeight = 0;
        const auto reference = DecodeWithSdlImage(bytes, &refWidth, &refHeight);
        // Stops here if the reference itself failed, as there would be nothing to compare with.
        ASSERT_FALSE(reference.empty()) << kind.what << ": " << IMG_GetError();
        const auto decoded = Engine::Texture::DecodePng(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(decoded.error.empty()) << kind.what;
        EXPECT_EQ(decoded.width, refWidth) << kind.what;
        EXPECT_EQ(decoded.height, refHeight) << kind.what;
        // A palette image is held as indices: its RGBA is what the texture makes of them.
        EXPECT_EQ(decoded.indices.empty(), kind.colorType != PNG_COLOR_TYPE_PALETTE) << kind.what;
        const auto texture = Engine::Texture::FromDecoded(decoded);
        ASSERT_TRUE(texture) << kind.what;
        const Engine::Color32* pixels = texture->TopDownData();
        // Passing both ends of the reference makes a differing pixel count fail instead of reading
        // past the shorter range.
        EXPECT_TRUE(std::equal(pixels, pixels + static_cast<std::size_t>(refWidth) * refHeight, reference.begin(),
                               reference.end()))
            << kind.what;
    }
}

// A private art folder of many small sprites, so a batch has work for every decoder thread.
class AtlasDir : public ::testing::Test {
protected:
    static constexpr int kSprites = 24;

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears anything left under a reused id.
        m_Root = fs::temp_directory_path() / ("fuserelay_atlasload_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        Resources::SetRoot(m_Root);
    }
    void TearDown() override { fs::remove_all(m_Root); }
    void Write(const std::string& rel, const std::string& bytes) {
        // Creates missing folders first, because ofstream does not. The temporary stream is closed
        // at the end of the next statement, so the file can be read back at once.
        fs::create_directories((m_Root / rel).parent_path());
        std::ofstream(m_Root / rel, std::ios::binary) << bytes;
    }
    // Sprites s0..s<n-1> of differing sizes and pixels, listed against file order (z first), plus
    // whatever extra entries the test wants in the manifest.
    void WriteAtlas(const std::string& folder, const std::string& extraEntries = {}) {
        const PngKind rgba{"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, 4, {}, {}};
        std::string entries;
        for (int i = kSprites - 1; i >= 0; --i) {
            // Every width differs, while heights cycle within 2 to 12: sprite 0 is 3x2 and sprite
            // 23 is 26x9. Pixels swapped between sprites would therefore show up.
            const int w = 3 + i, h = 2 + (i * 7) % 11;
            std::vector<unsigned> samples(static_cast<std::size_t>(w) * h * 4);
            for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<unsigned>((k * 31 + i * 17) % 256);
            const std::string name = "s" + std::to_string(i);
            Write(folder + "/" + name + ".png", EncodePng(rgba, w, h, samples));
            // Pivot y alternates between 0 and 1 and pixelsPerUnit runs from 10 to 33, so metadata
            // attached to the wrong sprite is noticed too. Each entry ends in a comma, and
            // extraEntries must do the same.
            entries += R"({"name": ")" + name + R"(", "file": ")" + name + R"(.png", "pivot": [0.25, )" +
                       std::to_string(i % 2) + R"(], "pixelsPerUnit": )" + std::to_string(10 + i) + "},";
        }
        // The closing entry has no trailing comma, which keeps the JSON valid, and names a file
        // that is never written.
        Write(folder + ".spriteatlas",
              R"({"name": ")" + folder + R"(", "sprites": [)" + entries + extraEntries + R"({"name": "", "file": "x.png"}]})");
    }
    fs::path m_Root;
};

// A copy of what a load produced, held by value so that it stays comparable after the cache is
// cleared.
struct Loaded {
    std::vector<std::string> names;
    std::vector<std::vector<Engine::Color32>> pixels;
    std::vector<Engine::Vector2> pivots;
    std::vector<float> pixelsPerUnit;
    std::vector<std::string> log;  // type and text of every line
    bool operator==(const Loaded&) const = default;
};

std::vector<std::string> LogLines(const EngineTest::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& m : log.Messages) lines.push_back((m.Type == Engine::LogType::Error ? "E " : "W ") + m.Text);
    return lines;
}

// A null atlas gives an empty result, so failed loads can be compared like the others. The log is
// left for the caller to fill.
Loaded Describe(const std::shared_ptr<Engine::SpriteAtlas>& atlas) {
    Loaded out;
    if (atlas) {
        for (const auto& sprite : atlas->GetSprites()) {
            out.names.push_back(sprite->GetName());
            out.pixels.push_back(sprite->GetTexture()->GetPixels32());
            out.pivots.push_back(sprite->GetNormalizedPivot());
            out.pixelsPerUnit.push_back(sprite->GetPixelsPerUnit());
        }
    }
    return out;
}

// The reference: each listed sprite on its own through the one-file path, in manifest order,
// with the log lines the atlas load has always written for its entries.
TEST_F(AtlasDir, ParallelLoadEqualsSpriteBySpriteLoadAndKeepsGoodSpritesBesideDamagedOnes) {
    WriteAtlas("Ui", R"({"name": "broken", "file": "broken.png"}, {"name": "gone", "file": "gone.png"},)"
                     R"({"name": "s3", "file": "s3.png"},)");
    std::string truncated;
    {
        std::ifstream in(m_Root / "Ui/s5.png", std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of a good file still begins as a PNG but ends early, so this entry fails in decoding,
    // whereas "gone" fails because there is no file.
    Write("Ui/broken.png", truncated.substr(0, truncated.size() / 2));

    Loaded parallel;
    {
        EngineTest::LogCapture log;
        parallel = Describe(Resources::Load<Engine::SpriteAtlas>("Ui"));
        // Read while the capture is still in scope; the second pass opens its own, so the two logs
        // do not mix.
        parallel.log = LogLines(log);
    }
    // Without this the second pass could be handed the objects of the first, and the comparison
    // would prove nothing.
    Resources::ClearCache();
    Loaded sequential;
    {
        EngineTest::LogCapture log;
        for (int i = kSprites - 1; i >= 0; --i) {
            const auto sprite = Resources::Load<Engine::Sprite>("Ui/s" + std::to_string(i));
            ASSERT_TRUE(sprite);
            sequential.names.push_back(sprite->GetName());
            sequential.pixels.push_back(sprite->GetTexture()->GetPixels32());
            sequential.pivots.push_back(sprite->GetNormalizedPivot());
            sequential.pixelsPerUnit.push_back(sprite->GetPixelsPerUnit());
        }
        // Same order as in the manifest, since log lines are compared by position. The damaged
        // file accounts for two warnings and the absent one for a single warning.
        EXPECT_FALSE(Resources::Load<Engine::Texture>("Ui/broken"));
        EXPECT_FALSE(Resources::Load<Engine::Texture>("Ui/gone"));
        sequential.log = LogLines(log);
    }
    // These two messages concern the manifest itself, which loading sprites singly does not
    // report, so they are added by hand. With the three texture warnings they make the five lines
    // checked below.
    sequential.log.push_back("W Resources: atlas 'Ui' lists 's3' twice");
    sequential.log.push_back("E Resources: atlas 'Ui' lists a bad sprite entry");
    EXPECT_EQ(parallel, sequential);
    ASSERT_EQ(parallel.log.size(), 5u);
    // Equality alone would also hold if both paths logged the same wrong text, so the wording is
    // pinned as well.
    EXPECT_EQ(parallel.log[0], "W cannot decode image from memory: Error reading the PNG file.");
    EXPECT_EQ(parallel.log[1], "W Resources: no texture at 'Ui/broken'");
    EXPECT_EQ(parallel.log[2], "W Resources: no texture at 'Ui/gone'");
}

TEST_F(AtlasDir, BatchLoadGivesWhatOneByOneLoadsGiveInOrder) {
    WriteAtlas("A");
    WriteAtlas("B");
    Write("Bad.spriteatlas", "{\"sprites\": [");
    // Mixes good atlases, out of alphabetical order, with an absent one, a manifest cut off inside
    // its array, a path that climbs out of the root, and a second spelling of "A".
    const std::vector<std::string> paths = {"B", "Missing", "A", "Bad", "../A", "A/"};

    std::vector<Loaded> batch;
    {
        EngineTest::LogCapture log;
        const auto atlases = Resources::LoadAtlases(paths);
        ASSERT_EQ(atlases.size(), paths.size());
        // Compares shared pointers, so it demands the same object and not merely equal content.
        EXPECT_EQ(atlases[5], atlases[2]);  // one atlas, however its path is spelled
        for (const auto& atlas : atlases) batch.push_back(Describe(atlas));
        // A last element carrying only the log lets the single comparison below cover messages
        // too.
        batch.push_back({});
        batch.back().log = LogLines(log);
    }
    Resources::ClearCache();
    std::vector<Loaded> oneByOne;
    {
        EngineTest::LogCapture log;
        std::vector<std::shared_ptr<Engine::SpriteAtlas>> atlases;
        // Finishes all loads before describing any, as the batch pass does, and keeps each atlas
        // alive meanwhile.
        for (const auto& path : paths) atlases.push_back(Resources::Load<Engine::SpriteAtlas>(path));
        for (const auto& atlas : atlases) oneByOne.push_back(Describe(atlas));
        oneByOne.push_back({});
        oneByOne.back().log = LogLines(log);
    }
    EXPECT_EQ(batch, oneByOne);
    // Guards against both passes agreeing on nothing: "B" must yield its 24 sprites, without the
    // manifest's closing entry, while "Missing" yields none and the failures leave log lines.
    EXPECT_EQ(batch[0].names.size(), static_cast<std::size_t>(kSprites));
    EXPECT_TRUE(batch[1].names.empty());
    EXPECT_FALSE(batch.back().log.empty());
}

}  // namespace
