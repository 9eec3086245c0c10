#pragma once

#include <cstdint>

namespace Engine::PixelSpans {

// Row operations of the software renderer (SoftwareBackend) on packed RGBA pixels (r in the low byte, a in the
// high one), with straight (non-premultiplied) alpha. The row functions run four pixels per
// instruction with SSE2 where the compiler targets it (every x86-64) and give exactly the bits
// of the one-pixel functions below, which are the reference and the path elsewhere.

namespace Detail {
// x / 255 for x in [0, 255 * 255], rounded.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// "Over" without shortcuts, two channels per multiply: t = s * a + d * (255 - a) with the
// source's alpha taken as 255 (so the alpha lane computes a * 255 + d.a * (255 - a)), then
// (t + 128 + (t >> 8)) >> 8 per channel. The SSE2 path computes the same per lane.
inline std::uint32_t Mix(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t s255 = s | 0xff000000u;
    std::uint32_t rb = (s255 & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia;
    std::uint32_t ga = ((s255 >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + 0x00800080u + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}
}  // namespace Detail

// `src` over `dst`: colour src * a + dst * (1 - a), alpha a + dst.a * (1 - a), as the window's
// renderer blends. Exact for every alpha: 0 leaves dst, 255 gives src.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    return Detail::Mix(dst, src);
}

// Each channel of `texel` times the same channel of `tint`, over 255, rounded.
inline std::uint32_t Modulate(std::uint32_t texel, std::uint32_t tint) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Detail::Div255(((texel >> shift) & 0xffu) * ((tint >> shift) & 0xffu)) << shift;
    return out;
}

// dst[i] = Over(dst[i], src[i]).
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count);
// dst[i] = Over(dst[i], colour): nothing for alpha 0, a plain fill for alpha 255.
void FillRow(std::uint32_t* dst, std::uint32_t colour, int count);
// pixels[i] = Modulate(pixels[i], tint).
void TintRow(std::uint32_t* pixels, std::uint32_t tint, int count);

// The scalar paths of the row functions, whatever the compiler targets; for tests that hold the
// fast paths to them.
namespace Reference {
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count);
void FillRow(std::uint32_t* dst, std::uint32_t colour, int count);
void TintRow(std::uint32_t* pixels, std::uint32_t tint, int count);
}  // namespace Reference

}  // namespace Engine::PixelSpans
