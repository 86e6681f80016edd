#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine::detail {

/// Decodes PNG or JPEG bytes into a new ARGB8888 surface, written in that layout as they are
/// decoded; nullptr with `error` set when the bytes are no such picture. Any thread. The
/// surface's pixels may come from the pool of picture buffers: free it with `freePicture`.
SDL_Surface* decodePicture(const void* data, std::size_t size, std::string* error);

/// Frees a surface that `decodePicture` made, its pixel buffer going back to the pool. Any thread.
void freePicture(SDL_Surface* surface);

} // namespace engine::detail
