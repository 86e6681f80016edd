/*
 * Judges a header's claimed dimensions alone, so an oversized picture can be refused before its
 * pixels are decoded.
 */
#include "PictureHeader.h"

namespace engine::detail {

bool withinPictureCeiling(const PictureHeader& header, std::string* error) {
    if (header.width <= 0 || header.height <= 0) {
        *error = "not a picture: no pixels";
        return false;
    }
    // The side checks come first, which bounds the product: 8192 x 4096 passes exactly, 8192 x
    // 4097 is refused.
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide ||
        header.width * header.height > kMaxPicturePixels) {
        *error = "picture refused: its header claims " + std::to_string(header.width) + " x " +
                 std::to_string(header.height) + " pixels, beyond the ceiling of " +
                 std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
                 " in all";
        return false;
    }
    return true;
}

} // namespace engine::detail
