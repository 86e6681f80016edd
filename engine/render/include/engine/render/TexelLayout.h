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
    std::vector<std::uint32_t> pixels; ///< ARGB8888, row after row
    std::vector<SDL_Rect> opaque;      ///< every texel at full alpha
    std::vector<SDL_Rect> partial;     ///< the rest that is not fully clear
};

/// The layout of a surface with an alpha channel (when finding boxes would not pay off,
/// the whole picture is one box to blend); none without alpha or when the surface cannot
/// be read. Any thread.
std::shared_ptr<const TexelLayout> texelLayout(SDL_Surface* surface);

} // namespace engine
