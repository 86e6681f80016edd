#include "Decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace engine::detail {

SpritePtr decodePicture(std::string_view bytes, const std::string& key, std::string* error) {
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
    auto sprite = Sprite::fromSurface(loaded, key);
    if (!sprite) {
        *error = "cannot convert the picture";
    }
    return sprite;
}

} // namespace engine::detail
