#include "PictureHeader.h"

#include <cstring>

// The browser build has no libspng or TurboJPEG (its SDL_image decodes with the image reader
// it bundles), so the two header fields the ceiling needs are read here: a PNG's IHDR, which
// the format fixes as the first chunk, and a JPEG's first frame header.
namespace engine::detail {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::int64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool readPng(std::string_view bytes, PictureHeader* header, std::string* error) {
    if (bytes.size() < 33 || bytes.substr(12, 4) != "IHDR" || bigEndian(bytes, 8, 4) != 13) {
        *error = "not a picture: PNG without its header";
        return false;
    }
    *header = {PictureFormat::Png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    return true;
}

bool isFrameMarker(unsigned char marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool readJpeg(std::string_view bytes, PictureHeader* header, std::string* error) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) {
            break;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const auto length = static_cast<std::size_t>(bigEndian(bytes, at + 2, 2));
        if (length < 2) {
            break;
        }
        if (isFrameMarker(marker)) {
            if (at + 9 > bytes.size()) {
                break;
            }
            *header = {PictureFormat::Jpeg, bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
            return true;
        }
        if (marker == 0xda || marker == 0xd9) {
            break;
        }
        at += 2 + length;
    }
    *error = "not a picture: JPEG without a frame header";
    return false;
}

} // namespace

bool readPictureHeader(std::string_view bytes, PictureHeader* header, std::string* error) {
    static constexpr unsigned char kJpegStart[3] = {0xff, 0xd8, 0xff};
    bool read = false;
    if (bytes.size() >= sizeof kPngSignature &&
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
        read = readPng(bytes, header, error);
    } else if (bytes.size() >= sizeof kJpegStart &&
               std::memcmp(bytes.data(), kJpegStart, sizeof kJpegStart) == 0) {
        read = readJpeg(bytes, header, error);
    } else {
        *error = "not a picture: neither PNG nor JPEG";
    }
    return read && withinPictureCeiling(*header, error);
}

} // namespace engine::detail
