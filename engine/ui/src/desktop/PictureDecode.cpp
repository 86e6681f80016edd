/*
 * Decodes PNG through spng and JPEG through TurboJPEG, chosen by the leading bytes and not by a
 * file name. Both paths read the header first, take a buffer of that size from the pixel pool,
 * wrap it in an SDL surface and decode straight into it. Once the surface exists, a failure must
 * go through freePicture, because SDL does not free pixels it was handed. The pool matches buffers
 * by byte count, so taking and giving back must compute the same number.
 */
#include "PictureDecode.h"

#include "PixelPool.h"

#include <SDL.h>
#include <spng.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace engine::detail {
namespace {

// Surfaces from the pool know their buffer by this flag: SDL leaves pixels it did not allocate
// to whoever made the surface.
SDL_Surface* surfaceOver(int width, int height, std::string* error) {
    // Rows have no padding, so this equals pitch times height, which freePicture uses to give the
    // buffer back: 1024x512 is 2097152 bytes both ways.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    void* pixels = pixel_pool::take(bytes);
    if (pixels == nullptr) {
        *error = "no memory for a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        // No surface holds the buffer yet, so it goes back to the pool here.
        pixel_pool::give(pixels, bytes);
        *error = std::string("cannot make a surface: ") + SDL_GetError();
    }
    return surface;
}

// Owns one decompressor; as a thread_local, it is destroyed when its thread ends. The handle is
// null if TurboJPEG could not start, which the user must check.
struct TurboJpegHandle {
    tjhandle handle = tjInitDecompress();
    ~TurboJpegHandle() {
        if (handle != nullptr) {
            tjDestroy(handle);
        }
    }
};

SDL_Surface* decodeJpeg(const unsigned char* data, std::size_t size, std::string* error) {
    // One decompressor per thread, made once: the pictures of a level decode side by side.
    thread_local TurboJpegHandle jpeg;
    if (jpeg.handle == nullptr) {
        *error = "cannot start the JPEG decoder";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(jpeg.handle, data, static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colourspace) != 0 ||
        width <= 0 || height <= 0) {
        *error = std::string("not a picture: ") + tjGetErrorStr2(jpeg.handle);
        return nullptr;
    }
    SDL_Surface* surface = surfaceOver(width, height, error);
    if (surface == nullptr) {
        return nullptr;
    }
    // BGRA in memory is ARGB8888 read as little-endian words; the decoder sets alpha opaque.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN,
                  "ARGB8888 is BGRA in memory only on little-endian machines");
    // TurboJPEG also returns non-zero for mere warnings. Only a fatal error drops the picture;
    // after a warning, what was decoded is kept.
    if (tjDecompress2(jpeg.handle, data, static_cast<unsigned long>(size),
                      static_cast<unsigned char*>(surface->pixels), width, surface->pitch, height, TJPF_BGRA,
                      0) != 0 &&
        tjGetErrorCode(jpeg.handle) == TJERR_FATAL) {
        *error = std::string("not a picture: ") + tjGetErrorStr2(jpeg.handle);
        freePicture(surface);
        return nullptr;
    }
    return surface;
}

SDL_Surface* decodePng(const unsigned char* data, std::size_t size, std::string* error) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> png(spng_ctx_new(0), &spng_ctx_free);
    spng_ihdr header{};
    std::size_t bytes = 0;
    // Each later step runs only while status is 0, so the first failure is the one reported. The
    // context is freed on every return path by its unique_ptr.
    int status = png ? spng_set_png_buffer(png.get(), data, size) : SPNG_EMEM;
    if (status == 0) {
        status = spng_get_ihdr(png.get(), &header);
    }
    if (status == 0) {
        status = spng_decoded_image_size(png.get(), SPNG_FMT_RGBA8, &bytes);
    }
    // The width limit keeps the row pitch, width times 4, inside an int: 536870911 gives
    // 2147483644, just below the maximum.
    if (status != 0 || header.width == 0 || header.height == 0 || header.width > INT32_MAX / 4 ||
        header.height > INT32_MAX) {
        *error = std::string("not a picture: ") + (status != 0 ? spng_strerror(status) : "no pixels");
        return nullptr;
    }
    SDL_Surface* surface =
        surfaceOver(static_cast<int>(header.width), static_cast<int>(header.height), error);
    if (surface == nullptr) {
        return nullptr;
    }
    // SPNG_DECODE_TRNS applies the file's transparency chunk; without it, pictures that keep their
    // transparency there would come out opaque.
    status = spng_decode_image(png.get(), surface->pixels, bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (status != 0) {
        *error = std::string("not a picture: ") + spng_strerror(status);
        freePicture(surface);
        return nullptr;
    }
    // RGBA to BGRA in place: ARGB8888 as little-endian words.
    auto* texel = static_cast<std::uint8_t*>(surface->pixels);
    // Swaps red and blue in each pixel and leaves green and alpha: bytes 10, 20, 30, 255 become
    // 30, 20, 10, 255.
    for (std::size_t i = 0; i < bytes; i += 4) {
        std::swap(texel[i], texel[i + 2]);
    }
    return surface;
}

} // namespace

SDL_Surface* decodePicture(const void* data, std::size_t size, std::string* error) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so that input shorter than the signature is never read past its
    // end.
    if (size >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0) {
        return decodePng(bytes, size, error);
    }
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return decodeJpeg(bytes, size, error);
    }
    *error = "not a picture: neither PNG nor JPEG";
    return nullptr;
}

void freePicture(SDL_Surface* surface) {
    if (surface == nullptr) {
        return;
    }
    // Pointer, size and flag are read before SDL_FreeSurface, which destroys the surface that
    // holds them.
    void* pixels = surface->pixels;
    const auto bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    // SDL sets SDL_PREALLOC on surfaces made over pixels the caller supplied, and leaves those
    // pixels alone when freeing.
    const bool pooled = (surface->flags & SDL_PREALLOC) != 0;
    SDL_FreeSurface(surface);
    if (pooled) {
        pixel_pool::give(pixels, bytes);
    }
}

} // namespace engine::detail
