#include "Decode.h"

#include <SDL.h>

#include <future>

namespace engine::detail {

SpritePtr decodePicture(std::string_view bytes, const std::string& key, std::string* error) {
    // SDL keeps its error text in storage of the thread that met the error, freed only for
    // threads SDL made itself: a picture that does not decode on a worker would leave it
    // behind. The decode runs on a thread of its own that clears SDL's storage as it ends,
    // whatever thread asks.
    return std::async(std::launch::async,
                      [&] {
                          SpritePtr sprite = decodePictureHere(bytes, key, error);
                          SDL_TLSCleanup();
                          return sprite;
                      })
        .get();
}

} // namespace engine::detail
