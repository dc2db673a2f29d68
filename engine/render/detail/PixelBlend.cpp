/*
 * Blends one row of pixels over another. With SSE2, blocks of four are handled together and the
 * scalar code finishes the row; without it, the scalar code does the whole row. Both use the same
 * weights and the same rounding, and must keep doing so, or a pixel's colour would depend on its
 * place in the row.
 */
#include "engine/render/detail/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 × 255 + 255.
inline std::uint32_t divide255(std::uint32_t x) {
    // Rounds to nearest without dividing: 127 becomes 255 >> 8 = 0, and 128 becomes (256 + 1) >> 8
    // = 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t opacity) {
    // A source alpha of 128 at opacity 128 gives 64, leaving the target a weight of 191.
    const std::uint32_t alpha = divide255((s >> 24) * opacity);
    const std::uint32_t rest = 255 - alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        // The two weights add up to 255, so the result stays within 8 bits and cannot spill into
        // the next channel.
        out |= divide255(sc * alpha + dc * rest) << shift;
    }
    const std::uint32_t da = d >> 24;
    return out | (divide255(255 * alpha + da * rest) << 24);
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes (b, g, r, a each): blended, the source's alpha lanes taken as 255 so
// the result's alpha is alpha + dst alpha × (1 − alpha).
inline __m128i blendLanes(__m128i s, __m128i d, __m128i opacity) {
    const __m128i k128 = _mm_set1_epi16(128), k255 = _mm_set1_epi16(255);
    const __m128i alphaMask = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Copies each pixel's alpha into all four of its lanes, so one multiplication weights the
    // whole pixel.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_add_epi16(_mm_mullo_epi16(alpha, opacity), k128);
    alpha = _mm_srli_epi16(_mm_add_epi16(alpha, _mm_srli_epi16(alpha, 8)), 8);
    s = _mm_or_si128(_mm_andnot_si128(alphaMask, s), _mm_and_si128(alphaMask, k255));
    // The sum is at most 255 × 255 = 65025; rounding raises it to 65407 at most, which still fits
    // an unsigned 16-bit lane.
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, _mm_sub_epi16(k255, alpha)));
    sum = _mm_add_epi16(sum, k128);
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
}
#endif

}  // namespace

void PixelBlend::blendRow(const std::uint32_t* source, std::uint32_t* target, int count, std::uint8_t opacity) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), scale = _mm_set1_epi16(opacity);
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // Wholly see-through texels leave the target alone; wholly opaque ones replace it.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas));
        // All 16 mask bits are set only if all four alphas are 255; a lower opacity still needs
        // the blend.
        if (opaque == 0xffff && opacity == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), zero)) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = blendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), scale);
        const __m128i high = blendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    // For a count of 10, the SSE2 loop covers pixels 0 to 7 and this covers 8 and 9.
    for (; i < count; ++i) target[i] = blendPixel(source[i], target[i], opacity);
}

}  // namespace engine
