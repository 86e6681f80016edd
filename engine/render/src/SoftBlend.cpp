/*
 * Blends rows of source texels into canvas pixels in place, either plainly or faded by a further
 * alpha. With SSE2 four pixels are done at a time and the rest singly; without it all go through
 * the single-pixel functions. Both ways must give the same bytes, or a pixel would change with its
 * place in the row, so a change to one formula has to be made in its twin as well.
 */
#include "SoftBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {
namespace {

std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    // The two ends need their own cases because the shift divides by 256, not 255: a channel of
    // 255 at full weight would come out as 65025 >> 8 = 254.
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    const std::uint32_t na = 255 - a;
    // The terms are shifted separately, so both lose their fraction. White over white at a = 128
    // gives 127 + 126 = 253, where shifting the sum would give 254.
    auto mix = [&](int shift, std::uint32_t sc) {
        return ((sc * a) >> 8) + ((((d >> shift) & 0xFF) * na) >> 8);
    };
    return (mix(24, 255) << 24) | (mix(16, (s >> 16) & 0xFF) << 16) | (mix(8, (s >> 8) & 0xFF) << 8) |
           mix(0, s & 0xFF);
}

std::uint32_t fadeOne(std::uint32_t s, std::uint32_t d, std::uint32_t alpha) {
    // No special cases here: dividing by 255 is exact at the ends, so a = 0 leaves the pixel
    // alone. A texel alpha of 200 faded by 128 gives a = 100; a channel of 255 over 50 is then 100
    // + 155 * 50 / 255 = 130.
    const std::uint32_t a = ((s >> 24) * alpha) / 255, na = 255 - a;
    auto mix = [&](int shift, std::uint32_t sc) { return sc + (na * ((d >> shift) & 0xFF)) / 255; };
    return (mix(24, a) << 24) | (mix(16, (((s >> 16) & 0xFF) * a) / 255) << 16) |
           (mix(8, (((s >> 8) & 0xFF) * a) / 255) << 8) | mix(0, ((s & 0xFF) * a) / 255);
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
__m128i div255(__m128i x) {
    // Multiplies by 257 and keeps the high 16 bits: 254 gives 255 * 257 = 65535, so 0, while 255
    // gives 65792, so 1.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// Two texels in 16-bit lanes, faded: the alpha lane is read as 255 so that premultiplying
// it by the faded alpha gives that alpha.
__m128i fadePair(__m128i s16, __m128i d16, __m128i alpha) {
    // The shuffles copy each texel's alpha into all four of its lanes. The products reach at most
    // 255 * 255 = 65025, so they fit an unsigned 16-bit lane.
    __m128i a = div255(_mm_mullo_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF), alpha));
    __m128i sOpaqueAlpha = _mm_or_si128(s16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    __m128i premultiplied = div255(_mm_mullo_epi16(sOpaqueAlpha, a));
    __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(d16, na)));
}

// Two texels in 16-bit lanes: the source with its alpha byte read as 255, times alpha,
// plus the pixel times 255 - alpha, each shifted down on its own as SDL does.
__m128i mixPair(__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i sOpaqueAlpha = _mm_or_si128(s16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // The two weights add up to 255, so the sum below stays within a byte.
    __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sOpaqueAlpha, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, na), 8));
}
#endif

} // namespace

// `alpha` must lie in 0..255: beyond that, the products overflow their lanes and 255 - a wraps.
void blendRowFaded(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Bytes are widened to 16 bits for the products, two texels per half, and packed again in
        // the same order. Unaligned loads let a row start at any pixel.
        __m128i lo = fadePair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), fade);
        __m128i hi = fadePair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), fade);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Takes what is left after the groups of four: of 10 pixels, the last 2.
    for (; i < count; ++i) {
        dst[i] = fadeOne(src[i], dst[i], alpha);
    }
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i sa = _mm_and_si128(s, alphaMask);
        __m128i clear = _mm_cmpeq_epi32(sa, zero);
        // Four clear texels leave the canvas as it is, so its pixels are not even read.
        if (_mm_movemask_epi8(clear) == 0xFFFF) {
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask);
        __m128i lo = mixPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = mixPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i mixed = _mm_packus_epi16(lo, hi);
        // The masks are all ones or all zeros per pixel, so they pick whole pixels: opaque texels
        // take the source and clear ones the canvas, in place of a mix that could be one too low.
        __m128i out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blendOne(src[i], dst[i]);
    }
}

} // namespace engine::soft
