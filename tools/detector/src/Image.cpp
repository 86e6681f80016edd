/*
 * Turns PNG and JPEG files into packed 8-bit RGB pictures and back. Loading reads a whole file
 * into memory, picks the decoder by the leading bytes, and returns either a picture or a message
 * that starts with the file's name. A pair is decoded on two threads when both files could be
 * read. The encoders work in memory and report failure as an empty string, which the PNG writer
 * turns into false.
 */
#include "detector/Image.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

namespace tools::detector {
namespace {

// Far beyond any level picture (1040 x 740) or authored photograph, and small enough that a
// header claiming more cannot make the decoder ask for gigabytes.
constexpr std::uint32_t kMaxPngSide = 16384;
// Both sides may pass the limit above while their product does not: 16384 x 16384 is four times
// this many pixels. At this bound the RGB buffer takes 192 MiB and the RGBA one 256 MiB.
constexpr std::uint64_t kMaxPngPixels = 64ull * 1024 * 1024;
constexpr std::size_t kMaxPngChunk = 64ull * 1024 * 1024;

// Cairo's premultiplication, kept so that a transparent pixel turns out as it always did:
// alpha * colour / 255, rounded.
unsigned premultiplied(unsigned alpha, unsigned colour) {
    // Adding t >> 8 replaces a division by 255. For alpha 128 and colour 200, t is 25728, then
    // (25728 + 100) >> 8 gives 100, the rounded value of 100.39.
    const unsigned t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Transparent parts of a PNG are shown over white, as the game's pictures are opaque.
void composeOverWhite(const std::vector<std::uint8_t>& rgba, Image& image) {
    // `image.rgb` must already hold three bytes for every four in `rgba`, as nothing is resized
    // here.
    std::uint8_t* out = image.rgb.data();
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // The premultiplied colour never exceeds alpha, so adding 255 - alpha cannot overflow a
        // byte. Alpha 0 gives pure white whatever colour is stored; alpha 128 with colour 200
        // gives 100 + 127 = 227.
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            *out++ = static_cast<std::uint8_t>(
                alpha == 255 ? rgba[i + c] : premultiplied(alpha, rgba[i + c]) + (255 - alpha));
        }
    }
}

ImageLoad decodePng(const std::string& bytes, const std::string& name) {
    // The chunks' CRC-32 sums still catch damaged bytes; the stream's Adler-32 sum would
    // only add a second pass over every decoded byte.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32),
                                                                spng_ctx_free);
    if (!context) {
        return {{}, name + ": cannot start the PNG decoder"};
    }
    spng_ctx* png = context.get();
    const auto damaged = [&](int error) {
        return ImageLoad{{}, name + ": damaged PNG (" + spng_strerror(error) + ")"};
    };
    // The last picture chunk's checksum is read only with the chunks after it.
    const auto finish = [&](Image decoded) {
        // Runs after the pixels are decoded, so damage found late still rejects a picture whose
        // pixels all came out.
        if (const int error = spng_decode_chunks(png)) {
            return damaged(error);
        }
        return ImageLoad{std::move(decoded), {}};
    };
    // The limits have to be in place before the header is read below, since that is where parsing
    // starts.
    spng_set_image_limits(png, kMaxPngSide, kMaxPngSide);
    spng_set_chunk_limits(png, kMaxPngChunk, kMaxPngChunk);
    // The decoder reads from the caller's bytes rather than a copy, so `bytes` must stay alive and
    // unchanged while the context is in use.
    if (const int error = spng_set_png_buffer(png, bytes.data(), bytes.size())) {
        return damaged(error);
    }
    spng_ihdr header{};
    if (const int error = spng_get_ihdr(png, &header)) {
        return damaged(error);
    }
    // Checked before the buffers are allocated, and widened to 64 bits so the product cannot wrap.
    if (static_cast<std::uint64_t>(header.width) * header.height > kMaxPngPixels) {
        return {{},
                name + ": PNG too large (" + std::to_string(header.width) + "x" +
                    std::to_string(header.height) + " pixels)"};
    }
    spng_trns transparency{};
    // Palette, grey and RGB pictures have no alpha channel but may carry a tRNS chunk; a zero
    // result means one is present, and such pictures take the RGBA path too.
    const bool hasAlpha = header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                          header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                          spng_get_trns(png, &transparency) == 0;
    Image image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.rgb.resize(static_cast<std::size_t>(header.width) * header.height * 3);
    if (!hasAlpha) {
        // An opaque picture is decoded straight into its pixels; one stored as 8-bit RGB rows
        // needs no conversion at all.
        const bool stored8BitRgb = header.color_type == SPNG_COLOR_TYPE_TRUECOLOR && header.bit_depth == 8 &&
                                   header.interlace_method == SPNG_INTERLACE_NONE;
        // SPNG_FMT_PNG hands rows over as stored, which matches the Image layout only for 8-bit
        // RGB. Palette, grey, 16-bit and interlaced pictures go through the RGB8 conversion.
        const int format = stored8BitRgb ? SPNG_FMT_PNG : SPNG_FMT_RGB8;
        if (const int error = spng_decode_image(png, image.rgb.data(), image.rgb.size(), format, 0)) {
            return damaged(error);
        }
        return finish(std::move(image));
    }
    // Alpha needs a buffer of its own, because the Image has no room for a fourth channel.
    // SPNG_DECODE_TRNS applies the tRNS chunk, which would otherwise be ignored.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(header.width) * header.height * 4);
    if (const int error =
            spng_decode_image(png, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return damaged(error);
    }
    composeOverWhite(rgba, image);
    return finish(std::move(image));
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
    // The pitch of 0 passed below means rows of exactly width * 3 bytes, so this size must match
    // with no padding.
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    // A truncated stream is reported as a warning by libjpeg-turbo; it still counts as damaged here.
    if (tjDecompress2(handle.get(), data, bytes.size(), image.rgb.data(), width, 0, height, TJPF_RGB,
                      TJFLAG_ACCURATEDCT) != 0) {
        return {{}, name + ": damaged JPEG data (" + tjGetErrorStr2(handle.get()) + ")"};
    }
    return {std::move(image), {}};
}

// The file's bytes, or the message naming it.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return std::nullopt;
    }
    // Opening at the end makes tellg the file's size, and a failed tellg (-1) counts as 0. An
    // empty file reads successfully as an empty string and is refused later by decodeImage.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = file.string() + ": cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

// Expects packed rows that match the picture's width and height; writePng checks this before
// calling.
std::string encodePng(const Image& image) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> png(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!png || spng_set_option(png.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0) {
        return {};
    }
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(png.get(), &header) != 0 ||
        spng_encode_image(png.get(), image.rgb.data(), image.rgb.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return {};
    }
    std::size_t size = 0;
    int error = 0;
    // The finished buffer now belongs to this function, so each path below frees it.
    void* buffer = spng_get_png_buffer(png.get(), &size, &error);
    if (buffer == nullptr || error != 0) {
        std::free(buffer);
        return {};
    }
    std::string bytes(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace

// The content decides the format, not the file extension; `name` is used only in messages.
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

PairLoad decodePair(const std::string& upBytes, const std::string& upName, const std::string& downBytes,
                    const std::string& downName) {
    // Declared outside the try so that it outlives the launch. A future from std::async waits in
    // its destructor, so the references the task captured stay valid even if decoding the upper
    // picture throws.
    std::future<ImageLoad> down;
    try {
        // The explicit async policy demands a real thread; the default could put the work off
        // until get() and gain nothing.
        down = std::async(std::launch::async, [&] { return decodeImage(downBytes, downName); });
    } catch (const std::system_error&) {
        // No thread to be had: one after the other, then.
        ImageLoad up = decodeImage(upBytes, upName);
        return {std::move(up), decodeImage(downBytes, downName)};
    }
    ImageLoad up = decodeImage(upBytes, upName);
    return {std::move(up), down.get()};
}

PairLoad loadPair(const std::filesystem::path& upFile, const std::filesystem::path& downFile) {
    std::string upError;
    std::string downError;
    const std::optional<std::string> upBytes = readFile(upFile, upError);
    const std::optional<std::string> downBytes = readFile(downFile, downError);
    // When one file cannot be read, the other is still decoded, so each half of the result carries
    // its own picture or message.
    if (!upBytes || !downBytes) {
        return {upBytes ? decodeImage(*upBytes, upFile.string()) : ImageLoad{{}, upError},
                downBytes ? decodeImage(*downBytes, downFile.string()) : ImageLoad{{}, downError}};
    }
    return decodePair(*upBytes, upFile.string(), *downBytes, downFile.string());
}

ImageLoad loadImage(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> bytes = readFile(file, error);
    return bytes ? decodeImage(*bytes, file.string()) : ImageLoad{{}, error};
}

// Chroma is stored at half resolution both ways (4:2:0), so fine colour detail is lost even at
// high quality.
std::string encodeJpeg(const Image& image, int quality) {
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), tjDestroy);
    // Starting from null lets TurboJPEG allocate the output, which must go back through tjFree;
    // freeing null is harmless if nothing was allocated.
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

bool writePng(const Image& image, const std::filesystem::path& file) {
    // The encoder is handed the buffer as it is, so its size must fit the dimensions exactly: 1040
    // x 740 needs 2,308,800 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        return false;
    }
    const std::string bytes = encodePng(image);
    if (bytes.empty()) {
        return false;
    }
    // Written beside the target, so the rename stays within one directory and an existing picture
    // is not touched until the new bytes have been written.
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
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
