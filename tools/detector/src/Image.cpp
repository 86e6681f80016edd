#include "detector/Image.h"

#include <cairo.h>
#include <turbojpeg.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace tools::detector {
namespace {

struct PngReader {
    const std::string& bytes;
    size_t offset = 0;
};

cairo_status_t readPngChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->bytes.size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

ImageLoad decodePng(const std::string& bytes, const std::string& name) {
    PngReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPngChunk, &reader);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> guard(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return {{}, name + ": damaged PNG (" + cairo_status_to_string(cairo_surface_status(surface)) + ")"};
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) {
        return {{}, name + ": empty PNG"};
    }
    return {fromCairoData(cairo_image_surface_get_data(surface), width, height,
                          cairo_image_surface_get_stride(surface)),
            {}};
}

ImageLoad decodeJpeg(const std::string& bytes, const std::string& name) {
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), tjDestroy);
    if (!handle) {
        return {{}, name + ": cannot start the JPEG decoder"};
    }
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, bytes.size(), &width, &height, &subsampling, &colorspace) !=
            0 ||
        width <= 0 || height <= 0) {
        return {{}, name + ": damaged JPEG header (" + tjGetErrorStr2(handle.get()) + ")"};
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    // A truncated stream is reported as a warning by libjpeg-turbo; it still counts as damaged here.
    if (tjDecompress2(handle.get(), data, bytes.size(), image.rgb.data(), width, 0, height, TJPF_RGB,
                      TJFLAG_ACCURATEDCT) != 0) {
        return {{}, name + ": damaged JPEG data (" + tjGetErrorStr2(handle.get()) + ")"};
    }
    return {std::move(image), {}};
}

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

ImageLoad decodeImage(const std::string& bytes, const std::string& name) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) {
        return decodePng(bytes, name);
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return decodeJpeg(bytes, name);
    }
    return {{}, name + ": not a JPEG or PNG picture"};
}

ImageLoad loadImage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {{}, file.string() + ": cannot open the file"};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return decodeImage(buffer.str(), file.string());
}

std::string encodeJpeg(const Image& image, int quality) {
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), tjDestroy);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (!handle || tjCompress2(handle.get(), image.rgb.data(), image.width, 0, image.height, TJPF_RGB, &out,
                               &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(out);
        return {};
    }
    std::string bytes(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    return bytes;
}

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

cairo_surface_t* toCairoSurface(const Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return surface;
    }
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

bool writePng(const Image& image, const std::filesystem::path& file) {
    cairo_surface_t* surface = toCairoSurface(image);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> guard(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, appendChunk, &bytes) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace tools::detector
