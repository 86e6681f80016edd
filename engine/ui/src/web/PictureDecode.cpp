#include "PictureDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace engine::detail {
namespace {

SDL_Surface* decodeHere(const void* data, std::size_t size, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (loaded == nullptr) {
        *error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return loaded;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        *error = std::string("cannot convert the picture: ") + SDL_GetError();
    }
    return converted;
}

} // namespace

// The browser build has SDL_image's own decoders only, which give RGB or RGBA rows that are
// then converted.
SDL_Surface* decodePicture(const void* data, std::size_t size, std::string* error) {
    // On the calling thread: a page's thread starts only while the page's main thread runs,
    // so waiting here for a thread of its own could wait forever.
    return decodeHere(data, size, error);
}

void freePicture(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

} // namespace engine::detail
