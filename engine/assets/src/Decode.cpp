#include "Decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace engine::detail {

SurfacePtr decodePicture(std::string_view bytes, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        *error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        *error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* converted = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!converted) {
            *error = SDL_GetError();
            return nullptr;
        }
    }
    return SurfacePtr(converted, SDL_FreeSurface);
}

} // namespace engine::detail
