#include "Decode.h"

#include "PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <future>
#include <mutex>

namespace engine::detail {

namespace {

SpritePtr decodeHere(std::string_view bytes, const std::string& key, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    // The header says how large the picture is before any pixel is decoded: a picture that
    // claims more than the ceiling would take gigabytes, so it never reaches the decoder.
    PictureHeader header;
    if (!readPictureHeader(bytes, &header, error)) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        *error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.format == PictureFormat::Png ? "PNG" : "JPG");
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

} // namespace

SpritePtr decodePicture(std::string_view bytes, const std::string& key, std::string* error) {
    // SDL keeps its error text in storage of the thread that met the error, freed only for
    // threads SDL made itself: a picture that does not decode on a worker would leave it
    // behind. The decode runs on a thread of its own that clears SDL's storage as it ends,
    // whatever thread asks.
    return std::async(std::launch::async,
                      [&] {
                          SpritePtr sprite = decodeHere(bytes, key, error);
                          SDL_TLSCleanup();
                          return sprite;
                      })
        .get();
}

} // namespace engine::detail
