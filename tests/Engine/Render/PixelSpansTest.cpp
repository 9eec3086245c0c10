/*
 * Holds the fast row operations to a plain one-pixel reference, bit for bit, then holds the
 * software backend's rectangles to the same arithmetic. The trust is built in steps: fast rows
 * must equal reference rows, the reference blend must equal Over, and Over and Modulate must give
 * results worked out by hand. The rectangle test then uses those two functions to predict each
 * pixel of a frame. Pixels are packed 32-bit values throughout.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "Engine/Render/Backends/PixelSpans.h"
#include "Engine/Render/Backends/SoftwareBackend.h"

namespace {

namespace Spans = Engine::PixelSpans;
using Engine::Color32;

// Red sits in the lowest byte and alpha in the highest: Rgba(1, 2, 3, 4) is 0x04030201. Nothing is
// masked, so a channel above 255 would spill into the next one.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

// Every pairing of these channel levels and alphas, as rows whose groups of four are wholly
// transparent, wholly opaque or mixed, at lengths that leave every tail size.
constexpr std::uint32_t c_Levels[] = {0, 1, 2, 127, 128, 200, 254, 255};
constexpr std::uint32_t c_Alphas[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255};

// Both variants hold 96 pixels, 80 pairings and 16 of uniform alpha, so the test can cut rows of
// equal length from either. They differ in the alpha of the pairings: for r = 200 and a = 64 it is
// 64 from the table, otherwise 264 & 0xff = 8.
std::vector<std::uint32_t> Pixels(bool alphaFromTable) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t r : c_Levels)
        for (std::uint32_t a : c_Alphas) {
            const std::uint32_t g = 255 - r, b = (r * 7 + a) & 0xff;
            out.push_back(Rgba(r, g, b, alphaFromTable ? a : (r + a) & 0xff));
        }
    // These land at indices 80 to 87 (transparent) and 88 to 95 (opaque). A row of 8 from offset
    // 84 therefore has one group of four of each kind.
    for (std::uint32_t a : {0u, 255u})  // whole groups of one alpha
        for (int i = 0; i < 8; ++i) out.push_back(Rgba(10u * i, 20, 30, a));
    return out;
}

TEST(PixelSpans, RowsGiveTheBitsOfTheOnePixelReference) {
    const std::vector<std::uint32_t> sources = Pixels(true);
    const std::vector<std::uint32_t> backdrop = Pixels(false);
    for (int length : {0, 1, 3, 4, 5, 8, 13, static_cast<int>(sources.size())}) {
        // Steps of 7 shift the sources against the groups of four and against the backdrop, which
        // is read from its start. At length 0 the last offset is 91, so src[0] below is still
        // inside the 96 pixels; a table size divisible by 7 would break that.
        for (std::size_t offset = 0; offset + static_cast<std::size_t>(length) <= sources.size(); offset += 7) {
            SCOPED_TRACE(::testing::Message() << "length " << length << " offset " << offset);
            const std::uint32_t* src = &sources[offset];
            std::vector<std::uint32_t> fast(backdrop.begin(), backdrop.begin() + length), slow = fast;
            Spans::BlendRow(fast.data(), src, length);
            Spans::Reference::BlendRow(slow.data(), src, length);
            ASSERT_EQ(fast, slow) << "blend";
            // Reads the backdrop again for the old pixel, because slow already holds the blended
            // result.
            for (int i = 0; i < length; ++i) ASSERT_EQ(slow[static_cast<std::size_t>(i)], Spans::Over(backdrop[static_cast<std::size_t>(i)], src[i]));

            // Colours come from the row itself, so fills and tints meet the table's alphas too.
            // Rows shorter than two pixels use their first pixel for both.
            const std::uint32_t colour = src[0], tint = src[length > 1 ? 1 : 0];
            fast.assign(backdrop.begin(), backdrop.begin() + length), slow = fast;
            Spans::FillRow(fast.data(), colour, length);
            Spans::Reference::FillRow(slow.data(), colour, length);
            ASSERT_EQ(fast, slow) << "fill with " << std::hex << colour;

            // Tinting changes pixels in place and has no backdrop, so both rows start as copies of
            // the source.
            fast.assign(src, src + length), slow = fast;
            Spans::TintRow(fast.data(), tint, length);
            Spans::Reference::TintRow(slow.data(), tint, length);
            ASSERT_EQ(fast, slow) << "tint by " << std::hex << tint;
        }
    }
}

TEST(PixelSpans, OverAndModulateRound) {
    struct Case {
        std::uint32_t dst, src, over;
    };
    const Case cases[] = {
        {Rgba(10, 20, 30, 255), Rgba(200, 100, 50, 0), Rgba(10, 20, 30, 255)},       // transparent: unchanged
        {Rgba(10, 20, 30, 255), Rgba(200, 100, 50, 255), Rgba(200, 100, 50, 255)},   // opaque: replaced
        {Rgba(0, 0, 0, 255), Rgba(255, 0, 0, 128), Rgba(128, 0, 0, 255)},            // half over black
        {Rgba(200, 200, 200, 255), Rgba(255, 0, 0, 128), Rgba(228, 100, 100, 255)},  // half over grey
        {Rgba(0, 0, 0, 0), Rgba(255, 255, 255, 64), Rgba(64, 64, 64, 64)},           // over nothing: alpha a
    };
    // Over grey, 200 * 127 / 255 is 99.6 and must become 100; cutting off the fraction would give
    // 99. Over nothing, alpha must come out as 64, not scaled by itself to 16.
    for (const Case& c : cases) EXPECT_EQ(Spans::Over(c.dst, c.src), c.over) << std::hex << c.dst << " " << c.src;
    EXPECT_EQ(Spans::Modulate(Rgba(255, 128, 0, 255), Rgba(255, 255, 255, 255)), Rgba(255, 128, 0, 255));
    // Each channel is a product over 255, alpha too: 128 * 128 / 255 is 64.25, so 64, and a tint
    // channel of 0 clears blue.
    EXPECT_EQ(Spans::Modulate(Rgba(255, 128, 10, 200), Rgba(128, 128, 0, 255)), Rgba(128, 64, 0, 200));
}

// Rectangles take copy, tint and blend paths by texture and colour: each draws what the
// one-pixel reference makes of its texels, at the image's own size and scaled.
TEST(SoftwareBackend, RectanglesDrawWhatTheReferenceBlends) {
    Engine::Texture opaque(6, 4), translucent(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Levels run from 0 to 230 with no two texels alike, so a shifted or mirrored lookup
            // shows up. The translucent alphas run from 0 to 253.
            const auto level = static_cast<std::uint8_t>(40 * x + 10 * y);
            opaque.SetPixel(x, y, {level, static_cast<std::uint8_t>(255 - level), 90, 255});
            translucent.SetPixel(x, y, {level, 60, static_cast<std::uint8_t>(200 - level), static_cast<std::uint8_t>(50 * x + y)});
        }
    const Color32 under{30, 160, 220, 255};
    for (const Engine::Texture* texture : {&opaque, &translucent})
        for (Color32 tint : {Color32{255, 255, 255, 255}, Color32{200, 128, 64, 255}, Color32{255, 255, 255, 100},
                             Color32{90, 180, 30, 0}})
            for (int scale : {1, 2}) {
                SCOPED_TRACE(::testing::Message() << (texture == &opaque ? "opaque" : "translucent") << " tint "
                                                  << int(tint.r) << "," << int(tint.a) << " scale " << scale);
                auto backend = Engine::CreateSoftwareBackend(16, 12);
                backend->Clear(under);
                // Corners lie on whole pixels, so no pixel is partly covered. At scale 2 the
                // rectangle ends at 14 and 9, which leaves a border inside 16 x 12 where stray
                // pixels would be caught.
                const float x0 = 2, y0 = 1, x1 = x0 + 6.0f * scale, y1 = y0 + 4.0f * scale;
                const std::vector<Engine::RenderVertex> quad = {
                    {x0, y0, tint, 0, 0}, {x1, y0, tint, 1, 0}, {x1, y1, tint, 1, 1}, {x0, y1, tint, 0, 1}};
                // The two triangles share the diagonal from corner 0 to corner 2. A pixel on it
                // that was blended twice or missed would differ from the single blend expected
                // below.
                backend->DrawTriangles(texture, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
                const auto frame = backend->ReadPixels();
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 16; ++x) {
                        std::uint32_t expected = std::bit_cast<std::uint32_t>(under);
                        if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                            // Backend rows run down, texture rows up: v = 0 is the top row.
                            const int tx = (x - static_cast<int>(x0)) / scale, ty = 3 - (y - static_cast<int>(y0)) / scale;
                            const auto texel = std::bit_cast<std::uint32_t>(texture->GetPixel(tx, ty));
                            expected = Spans::Over(expected, Spans::Modulate(texel, std::bit_cast<std::uint32_t>(tint)));
                        }
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(frame->GetPixel(x, 11 - y)), expected) << x << "," << y;
                    }
            }
}

}  // namespace
