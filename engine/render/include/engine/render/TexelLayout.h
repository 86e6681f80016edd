#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A picture's texels for the software canvas, with where it is fully opaque, fully clear
/// or in between as a few boxes: a plain one-to-one blit can copy the opaque boxes, blend
/// the boxes in between and leave the clear rest out, with the same result as blending it all.
struct TexelLayout {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; ///< ARGB8888, row after row (one row when `oneRow`)
    std::vector<SDL_Rect> opaque;      ///< every texel at full alpha
    std::vector<SDL_Rect> partial;     ///< the rest that is not fully clear
    bool oneRow = false;               ///< every row is the one row kept: a flat picture in a few KB

    /// The texels of row `y`.
    const std::uint32_t* row(int y) const {
        return pixels.data() + (oneRow ? 0 : static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    }
    /// The bytes the texels take.
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

/// The layout of a surface with an alpha channel (when finding boxes would not pay off,
/// the whole picture is one box to blend); none without alpha or when the surface cannot
/// be read. Any thread.
std::shared_ptr<const TexelLayout> texelLayout(SDL_Surface* surface);

/// The layout of `width` x `height` ARGB8888 texels handed over row after row. Any thread.
std::shared_ptr<const TexelLayout> texelLayout(std::vector<std::uint32_t> pixels, int width, int height);

/// The layout of a `width` x `height` picture of the one ARGB8888 colour `texel`. Any thread.
std::shared_ptr<const TexelLayout> flatLayout(std::uint32_t texel, int width, int height);

} // namespace engine
