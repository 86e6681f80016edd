/*
 * Reads a picture's format and dimensions with libspng or TurboJPEG, without decoding pixels. The
 * leading bytes choose the reader, whatever the file is called; that reader fills the header, and
 * the shared ceiling check then has the last word. A failure at any step sets the error text and
 * gives false.
 */
#include "PictureHeader.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace engine::detail {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The size is tested first, so memcmp never reads past a short or empty input.
bool startsWith(std::string_view bytes, const unsigned char* prefix, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), prefix, size) == 0;
}

bool readPng(std::string_view bytes, PictureHeader* header, std::string* error) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), &spng_ctx_free);
    if (!ctx) {
        *error = "cannot read a PNG header";
        return false;
    }
    spng_ihdr ihdr{};
    int status = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (status == 0) {
        // Runs only once the buffer is accepted; a failure of either call is reported below
        // through the same status.
        status = spng_get_ihdr(ctx.get(), &ihdr);
    }
    if (status != 0) {
        *error = std::string("not a picture: PNG header: ") + spng_strerror(status);
        return false;
    }
    *header = {PictureFormat::Png, ihdr.width, ihdr.height};
    return true;
}

bool readJpeg(std::string_view bytes, PictureHeader* header, std::string* error) {
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    if (!handle) {
        *error = "cannot read a JPEG header";
        return false;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Parses the header only. The subsampling and colour space are required outputs that go unused
    // here.
    if (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourspace) != 0) {
        *error = std::string("not a picture: JPEG header: ") + tjGetErrorStr2(handle.get());
        return false;
    }
    *header = {PictureFormat::Jpeg, width, height};
    return true;
}

} // namespace

// On false the header may still be filled, since a picture beyond the ceiling was read before it
// was refused.
bool readPictureHeader(std::string_view bytes, PictureHeader* header, std::string* error) {
    static constexpr unsigned char kJpegStart[3] = {0xff, 0xd8, 0xff};
    bool read = false;
    if (startsWith(bytes, kPngSignature, sizeof kPngSignature)) {
        read = readPng(bytes, header, error);
    } else if (startsWith(bytes, kJpegStart, sizeof kJpegStart)) {
        read = readJpeg(bytes, header, error);
    } else {
        *error = "not a picture: neither PNG nor JPEG";
    }
    // The ceiling is checked only after a successful read, so a reader's own error text is not
    // overwritten by a complaint about unset dimensions.
    return read && withinPictureCeiling(*header, error);
}

} // namespace engine::detail
