#include "Decode.h"

#include "PictureHeader.h"

namespace engine::detail {

SpritePtr decodePictureHere(std::string_view bytes, const std::string& key, std::string* error) {
    // The header says how large the picture is before any pixel is decoded: a picture that
    // claims more than the ceiling would take gigabytes, so it never reaches the decoder.
    PictureHeader header;
    if (!readPictureHeader(bytes, &header, error)) {
        return nullptr;
    }
    return Sprite::decode(bytes.data(), bytes.size(), key, error);
}

} // namespace engine::detail
