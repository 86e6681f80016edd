#include "Decode.h"

namespace engine::detail {

// A page's thread starts only while the page's main thread runs: the main thread waiting for
// a thread of its own to decode (or a worker waiting for one) would wait forever once the
// pre-started threads are busy. The browser decodes where it is asked.
SpritePtr decodePicture(std::string_view bytes, const std::string& key, std::string* error) {
    return decodePictureHere(bytes, key, error);
}

} // namespace engine::detail
