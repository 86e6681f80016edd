#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

/// The kind of picture a header names; the game's pictures are PNG or JPEG, nothing else.
enum class PictureFormat { Png, Jpeg };

/// What a picture's header says, read before any decoding. Plain value.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

/// The largest picture the game decodes: far above its largest real picture (a level picture
/// is about a thousand pixels a side), far below what would exhaust a phone's memory (the
/// ceiling's pixels take 128 MB decoded).
constexpr std::int64_t kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{32} << 20;

/// Reads the header of PNG or JPEG bytes without decoding their pixels. False, with `error`
/// set, when the bytes are neither, when the header does not read, or when the dimensions are
/// zero or beyond the ceiling. Any thread.
bool readPictureHeader(std::string_view bytes, PictureHeader* header, std::string* error);

/// True when the dimensions are some pixels and within the ceiling; else false with `error` set.
bool withinPictureCeiling(const PictureHeader& header, std::string* error);

} // namespace engine::detail
