#include "Decode.h"

#include "PictureHeader.h"

#include <SDL.h>

#include <future>

namespace engine::detail {

namespace {

SpritePtr decodeHere(std::string_view bytes, const std::string& key, std::string* error) {
    // The header says how large the picture is before any pixel is decoded: a picture that
    // claims more than the ceiling would take gigabytes, so it never reaches the decoder.
    PictureHeader header;
    if (!readPictureHeader(bytes, &header, error)) {
        return nullptr;
    }
    return Sprite::decode(bytes.data(), bytes.size(), key, error);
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
