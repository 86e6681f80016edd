#pragma once

#include <cstdint>

namespace engine::soft {

/// Blends a row of straight-alpha ARGB8888 texels over canvas pixels exactly as SDL's
/// software renderer blends a plain (untinted) blit: a clear texel leaves the pixel, an
/// opaque one replaces it, others mix each channel as (s*a >> 8) + (d*(255-a) >> 8).
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count);

} // namespace engine::soft
