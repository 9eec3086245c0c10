/*
 * Blends, fills and tints rows of packed pixels, one pixel at a time or, where SSE2 is targeted,
 * four at a time with identical bits. The SSE2 functions load four pixels, widen the channels to
 * 16-bit lanes, compute, and pack back to bytes; the up to three pixels left over go to the
 * Reference functions. Without SSE2 the public functions forward straight to Reference. No state
 * is kept, and a count of zero or less writes nothing.
 */
#include "Engine/Render/Backends/PixelSpans.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::PixelSpans {

namespace {

using Detail::Mix;

#if defined(__SSE2__)

// Four pixels of Mix. Every intermediate fits an unsigned 16-bit lane (at most 65407), so
// 16-bit multiplies and logical shifts give Mix's bits exactly.
inline __m128i Mix4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i k128 = _mm_set1_epi16(128);
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both 16-bit halves of each pixel
    // Doubling each 32-bit alpha gives four equal 16-bit lanes per pixel, lined up with the
    // channels unpacked below.
    const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
    const __m128i s255 = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s255, zero), aLo),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(k255, aLo)));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s255, zero), aHi),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(k255, aHi)));
    // The shifted term is the sum before 128 is added, as in Mix; Div255 shifts after adding. The
    // two forms are not interchangeable: a sum of 33023 gives 129 here but 130 in Div255.
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, k128), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, k128), _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}

// Four pixels of Modulate against a tint unpacked to 16-bit lanes (two pixels' worth).
inline __m128i Modulate4(__m128i p, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k128 = _mm_set1_epi16(128);
    // Here 128 goes in before the shift, as in Div255: 200 * 128 = 25600 becomes 25728, plus 100,
    // and 25828 >> 8 is 100.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), tint16), k128);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), tint16), k128);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}

// Unaligned access, because a row may start at any pixel.
inline __m128i Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

#endif

}  // namespace

namespace Reference {

void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) dst[i] = Over(dst[i], src[i]);
}

void FillRow(std::uint32_t* dst, std::uint32_t colour, int count) {
    const std::uint32_t a = colour >> 24;
    if (a == 0) return;
    if (a == 255) {
        std::fill_n(dst, std::max(count, 0), colour);
        return;
    }
    // Alpha 0 and 255 have already returned, so Mix is called without repeating Over's tests.
    for (int i = 0; i < count; ++i) dst[i] = Mix(dst[i], colour);
}

void TintRow(std::uint32_t* pixels, std::uint32_t tint, int count) {
    for (int i = 0; i < count; ++i) pixels[i] = Modulate(pixels[i], tint);
}

}  // namespace Reference

#if defined(__SSE2__)

// Four pixels at a time; a group wholly transparent or wholly opaque skips the arithmetic (the
// transparent margins and opaque insides of sprites), one test per group rather than per pixel.
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i alpha = _mm_srli_epi32(s, 24);
        // A full mask means all four alphas matched. Mixed groups fall through to Mix4, which
        // still keeps dst at alpha 0 and gives src at 255.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xffff) {
            Store(dst + i, s);
            continue;
        }
        Store(dst + i, Mix4(Load(dst + i), s));
    }
    Reference::BlendRow(dst + i, src + i, count - i);
}

void FillRow(std::uint32_t* dst, std::uint32_t colour, int count) {
    const std::uint32_t a = colour >> 24;
    // One colour serves the whole row, so its alpha is tested once here rather than per group as
    // in BlendRow.
    if (a == 0 || a == 255 || count < 4) {
        Reference::FillRow(dst, colour, count);
        return;
    }
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= count; i += 4) Store(dst + i, Mix4(Load(dst + i), s));
    Reference::FillRow(dst + i, colour, count - i);
}

void TintRow(std::uint32_t* pixels, std::uint32_t tint, int count) {
    // The low half unpacks to two copies of the tint, so one register serves both halves of each
    // group.
    const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), _mm_setzero_si128());
    int i = 0;
    for (; i + 4 <= count; i += 4) Store(pixels + i, Modulate4(Load(pixels + i), tint16));
    Reference::TintRow(pixels + i, tint, count - i);
}

#else

void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count) { Reference::BlendRow(dst, src, count); }
void FillRow(std::uint32_t* dst, std::uint32_t colour, int count) { Reference::FillRow(dst, colour, count); }
void TintRow(std::uint32_t* pixels, std::uint32_t tint, int count) { Reference::TintRow(pixels, tint, count); }

#endif

}  // namespace Engine::PixelSpans
