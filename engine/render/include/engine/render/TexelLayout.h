#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

/// Where a picture is fully opaque, fully clear or in between, as a few boxes of texels:
/// a plain one-to-one blit can copy the opaque boxes without blending, blend the boxes in
/// between and leave the clear rest out, with the same result as blending it all.
struct TexelLayout {
    int width = 0, height = 0;
    std::vector<SDL_Rect> opaque;  ///< every texel at full alpha
    std::vector<SDL_Rect> partial; ///< the rest that is not fully clear
};

/// The layout of a surface, or none when the picture is all of one kind, when its boxes
/// would be too many to pay off, or when the surface cannot be read. Any thread.
std::shared_ptr<const TexelLayout> texelLayout(SDL_Surface* surface);

} // namespace engine
