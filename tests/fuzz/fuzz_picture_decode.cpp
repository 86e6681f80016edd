// The picture decoder of the asset cache: any bytes are a picture within the ceiling or an
// error, never a crash, a leak or a decode of a header's made-up size.
#include "Decode.h"
#include "PictureHeader.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string headerError;
    engine::detail::PictureHeader header;
    const bool headerRead = engine::detail::readPictureHeader(bytes, &header, &headerError);

    std::string error;
    const engine::SpritePtr sprite = engine::detail::decodePicture(bytes, "fuzz", &error);
    if (!sprite) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    // A decoded picture had a header within the ceiling, and has the size its header gave.
    if (!headerRead || sprite->width() != header.width || sprite->height() != header.height ||
        sprite->width() > engine::detail::kMaxPictureSide ||
        sprite->height() > engine::detail::kMaxPictureSide) {
        std::abort();
    }
    return 0;
}
