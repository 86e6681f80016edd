/*
 * Converts between Cairo's 32-bit pixels and the tightly packed RGB bytes of an Image. Reading
 * flattens premultiplied ARGB over white; writing stores opaque pixels, so an Image written to a
 * surface and read back is unchanged.
 */
#include "detector/CairoImage.h"

#include <cstdint>

namespace tools::detector {

// Each pixel is a native-endian word with alpha in its top byte. Rows start `stride` bytes apart,
// which may be more than width * 4.
Image fromCairoData(const unsigned char* data, int width, int height, int stride) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            unsigned r = (argb >> 16) & 0xFF;
            unsigned g = (argb >> 8) & 0xFF;
            unsigned b = argb & 0xFF;
            // Transparent parts of a PNG are shown over white, as the game's pictures are opaque.
            if (alpha != 255) {
                // Premultiplied colour is at most alpha, so the sum stays within 255: alpha 128
                // with r 128 and g 0 gives 255 and 127.
                r = r + (255 - alpha);
                g = g + (255 - alpha);
                b = b + (255 - alpha);
            }
            *out++ = static_cast<std::uint8_t>(r);
            *out++ = static_cast<std::uint8_t>(g);
            *out++ = static_cast<std::uint8_t>(b);
        }
    }
    return image;
}

// The caller owns the result and must check its status, as a failed creation comes back as an
// error surface.
cairo_surface_t* toCairoSurface(const Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return surface;
    }
    // Direct pixel access has to sit between this flush and the mark_dirty below, or Cairo may
    // work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            row[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace tools::detector
