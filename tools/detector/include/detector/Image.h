#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools::detector {

/// An 8-bit RGB picture, rows top to bottom, three bytes per pixel; a plain value type.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    }
};

/// A decoded picture or the reason it could not be read.
struct ImageLoad {
    Image image;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Decodes JPEG (libjpeg-turbo) or PNG (libspng) bytes, told apart by their signature; a
/// transparent PNG is shown over white. Never throws.
ImageLoad decodeImage(const std::string& bytes, const std::string& name);

/// Reads and decodes a JPEG or PNG file; an unreadable or damaged file gives an error naming it.
ImageLoad loadImage(const std::filesystem::path& file);

/// The two pictures of a pair, each decoded or with the reason it could not be.
struct PairLoad {
    ImageLoad up;
    ImageLoad down;
    bool ok() const { return up.ok() && down.ok(); }
    /// The first failure's message; empty when both decoded.
    const std::string& error() const { return up.ok() ? down.error : up.error; }
};

/// decodeImage of both pictures side by side: the lower one on a thread of its own, since a
/// picture's decoding takes a core for milliseconds. Never throws.
PairLoad decodePair(const std::string& upBytes, const std::string& upName, const std::string& downBytes,
                    const std::string& downName);

/// loadImage of both files, decoded side by side as decodePair does.
PairLoad loadPair(const std::filesystem::path& upFile, const std::filesystem::path& downFile);

/// Encodes as baseline JPEG with 4:2:0 chroma; the same image and quality always give the same bytes.
std::string encodeJpeg(const Image& image, int quality);

/// Writes an RGB PNG file (libspng); returns false (and leaves no partial file) on failure.
bool writePng(const Image& image, const std::filesystem::path& file);

} // namespace tools::detector
