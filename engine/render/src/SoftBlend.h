#pragma once

#include <cstdint>

namespace engine::soft {

/// Blends a row of straight-alpha ARGB8888 texels over canvas pixels exactly as SDL's
/// software renderer blends a plain (untinted) blit: a clear texel leaves the pixel, an
/// opaque one replaces it, others mix each channel as (s*a >> 8) + (d*(255-a) >> 8).
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count);

/// The same for a blit faded by an alpha modulation below 255, as SDL does it: the texel's
/// alpha times `alpha` / 255, the colours premultiplied by that, then mixed, all divisions
/// by 255 rounding down.
void blendRowFaded(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t alpha);

} // namespace engine::soft
