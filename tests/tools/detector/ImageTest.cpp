/*
 * Runs the detector's picture code through round trips, damaged input and a comparison with a
 * second decoder, then checks the level description built from spots. Inputs are made in memory:
 * gradientPicture() supplies plain pixels, encodedPng() supplies PNG bytes of a chosen kind, and
 * damaged input is cut or altered from encoder output or typed in. Tests that need a path write
 * their bytes into a folder held by the TempFolder fixture, while others hand them straight to
 * decodeImage(). Refusals are judged by a substring of the error text, so rewording a message in
 * the detector breaks tests here.
 */
#include "detector/Image.h"
#include "detector/CairoImage.h"
#include "detector/LevelTemplate.h"

#include "TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <ostream>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

namespace det = tools::detector;

// Red follows x and green follows y, so swapped axes, mirrored rows or exchanged channels change
// the bytes.
det::Image gradientPicture(int width, int height) {
    det::Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            // Integer division rounds down and the top value stays under 255: at width 64 the last
            // column gets 63 * 255 / 64 = 251.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 128;
        }
    }
    return image;
}

// Gives a test a folder named after itself, so that two tests writing the same file name do not
// share a path.
class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::TempFolder>(
            "diff_image_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder_ = scratch_->path();
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned. Binary mode matters for the PNG signature, whose line-end bytes
    // a text stream may translate on some platforms.
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    // Owns the folder object for as long as the test runs; it is a pointer because the folder's
    // name is put together in SetUp().
    std::unique_ptr<testsupport::TempFolder> scratch_;
    std::filesystem::path folder_;
};

// JPEG is lossy, so for it the test compares the size alone; the pixel bytes are compared for PNG.
TEST_F(TempFolder, JpegAndPngRoundTrip) {
    const det::Image picture = gradientPicture(64, 48);
    const det::ImageLoad jpeg = det::loadImage(write("a.jpg", det::encodeJpeg(picture, 90)));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.image.width, 64);
    EXPECT_EQ(jpeg.image.height, 48);
    ASSERT_TRUE(det::writePng(picture, folder_ / "a.png"));
    const det::ImageLoad png = det::loadImage(folder_ / "a.png");
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.rgb, picture.rgb); // PNG is lossless
}

// Two encodings of the same pixels at the same quality must agree byte for byte, so nothing that
// varies between calls may enter the output.
TEST(Image, JpegBytesAreReproducible) {
    const det::Image picture = gradientPicture(80, 60);
    EXPECT_EQ(det::encodeJpeg(picture, 85), det::encodeJpeg(picture, 85));
}

struct DamagedCase {
    const char* name;
    // A std::string rather than a C string, because the bytes may contain zeros.
    std::string bytes;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one from TempFolder.
class DamagedFiles : public TempFolder, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFiles, AreRefusedWithAClearMessage) {
    const DamagedCase& c = GetParam();
    // The name has no extension, so the bytes are all there is to tell the format by.
    const det::ImageLoad load = det::loadImage(write("picture", c.bytes));
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("picture"), std::string::npos) << "the message names the file: " << load.error;
}

// Keeps the leading part of a good JPEG, rounded down to whole bytes: 0.05 of 1000 bytes would
// leave 50. A small share stops within the header, a larger one within the picture data.
std::string cutJpeg(double keep) {
    const std::string whole = det::encodeJpeg(gradientPicture(64, 64), 90);
    return whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * keep));
}

// The cut PNG passes its length, 10, because the literal holds zero bytes that would otherwise end
// it. Its eight signature bytes are complete, so it must be reported as a damaged PNG and not as
// an unknown format.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    testing::Values(DamagedCase{"text", "hello, not a picture", "not a JPEG or PNG"},
                    DamagedCase{"empty", "", "not a JPEG or PNG"},
                    DamagedCase{"jpeg_cut_in_header", cutJpeg(0.05), "damaged JPEG"},
                    DamagedCase{"jpeg_cut_in_data", cutJpeg(0.6), "damaged JPEG data"},
                    DamagedCase{"truncated_png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "damaged PNG"}),
    [](const auto& param) { return std::string(param.param.name); });

// A PNG of any colour type, made with libspng's encoder, and the picture Cairo reads from it
// (what the detector decoded with before): the detector's own decoding must give the same.
struct PngCase {
    const char* name;
    std::uint8_t colourType;
    std::uint8_t bitDepth;
    // Must agree with colourType, since it sizes the sample buffer handed to the encoder: 3 for
    // truecolour, 4 with alpha, 1 for grey or palette, 2 for grey with alpha.
    int channels;  // samples per pixel in the encoder's input
    bool withTrns; // a transparent colour (or palette alphas)
};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns the finished PNG, or an empty string when the encoder reports an error or gives no
// buffer; callers assert on the size before going on. The header is set first because the palette
// and transparency belong to its colour type, and the palette comes before the alphas that refer
// to its entries.
std::string encodedPng(const PngCase& c, int width, int height) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                spng_ctx_free);
    spng_ctx* png = context.get();
    // Makes libspng collect the output in memory, where spng_get_png_buffer() fetches it below.
    spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{static_cast<std::uint32_t>(width),
                     static_cast<std::uint32_t>(height),
                     c.bitDepth,
                     c.colourType,
                     0,
                     0,
                     0};
    spng_set_ihdr(png, &header);
    if (c.colourType == SPNG_COLOR_TYPE_INDEXED) {
        spng_plte palette{};
        // A full palette, because the samples below are arbitrary bytes and each value from 0 to
        // 255 must be a valid index.
        palette.n_entries = 256;
        for (int i = 0; i < 256; ++i) {
            // The three channels differ so that a mix-up shows. Blue wraps at 256: entry 37 is red
            // 37, green 218 and blue 259 - 256 = 3.
            palette.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                  static_cast<std::uint8_t>(i * 7), 255};
        }
        spng_set_plte(png, &palette);
    }
    if (c.withTrns) {
        spng_trns transparent{};
        transparent.gray = 9;
        transparent.red = 9;
        transparent.green = 9;
        transparent.blue = 9;
        // Indexed pictures take one alpha per palette entry; grey and truecolour use the single
        // level or colour set above, so their count stays 0.
        transparent.n_type3_entries = c.colourType == SPNG_COLOR_TYPE_INDEXED ? 256 : 0;
        for (int i = 0; i < 256; ++i) {
            // Spreads the alphas over the byte range by wrapping: entry 0 is fully transparent,
            // entry 7 gets 259 - 256 = 3.
            transparent.type3_alpha[i] = static_cast<std::uint8_t>(i * 37);
        }
        spng_set_trns(png, &transparent);
    }
    // Every sample runs through its whole range; 9 (the transparent colour) turns up too.
    const int bytesPerSample = c.bitDepth / 8;
    // At 16 bits a sample takes two bytes, so a 37 x 23 picture with four channels needs 37 * 23 *
    // 4 * 2 = 6808 bytes.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * c.channels * bytesPerSample);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 29 + i / 7) % 256);
    }
    // SPNG_FMT_PNG means the samples are already laid out as the header says; the finalize flag
    // also writes the end of the file, without which the buffer is incomplete.
    spng_encode_image(png, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    int error = 0;
    size_t size = 0;
    // The buffer passes to the caller and comes from malloc, hence std::free as its deleter.
    std::unique_ptr<void, decltype(&std::free)> bytes(spng_get_png_buffer(png, &size, &error), std::free);
    return error == 0 && bytes ? std::string(static_cast<const char*>(bytes.get()), size) : std::string();
}

// Cairo's read callback: copies the next bytes and moves the view past them, so the following call
// continues there. Cairo asks for an exact length, so a shorter rest is an error rather than a
// partial read.
cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
    auto* rest = static_cast<std::string_view*>(closure);
    if (rest->size() < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, rest->data(), length);
    rest->remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

det::Image readByCairo(const std::string& png) {
    std::string_view rest = png;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png_stream(readFrom, &rest), cairo_surface_destroy);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    return det::fromCairoData(
        cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_width(surface.get()),
        cairo_image_surface_get_height(surface.get()), cairo_image_surface_get_stride(surface.get()));
}

class PngKinds : public testing::TestWithParam<PngCase> {};

TEST_P(PngKinds, DecodeAsCairoReadsThem) {
    // Width and height are unequal and odd, so exchanged dimensions or a row length assumed to be
    // even would show.
    const std::string png = encodedPng(GetParam(), 37, 23);
    ASSERT_FALSE(png.empty());
    const det::ImageLoad load = det::decodeImage(png, "kind.png");
    ASSERT_TRUE(load.ok()) << load.error;
    const det::Image cairo = readByCairo(png);
    EXPECT_EQ(load.image.width, 37);
    EXPECT_EQ(load.image.height, 23);
    EXPECT_EQ(load.image.rgb, cairo.rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKinds,
    testing::Values(PngCase{"rgb", SPNG_COLOR_TYPE_TRUECOLOR, 8, 3, false},
                    PngCase{"rgb_transparent_colour", SPNG_COLOR_TYPE_TRUECOLOR, 8, 3, true},
                    PngCase{"rgba", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, 4, false},
                    PngCase{"rgb_16_bit", SPNG_COLOR_TYPE_TRUECOLOR, 16, 3, false},
                    PngCase{"rgba_16_bit", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 4, false},
                    PngCase{"grey", SPNG_COLOR_TYPE_GRAYSCALE, 8, 1, false},
                    PngCase{"grey_transparent_level", SPNG_COLOR_TYPE_GRAYSCALE, 8, 1, true},
                    PngCase{"grey_alpha", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, 2, false},
                    PngCase{"palette", SPNG_COLOR_TYPE_INDEXED, 8, 1, false},
                    PngCase{"palette_with_alphas", SPNG_COLOR_TYPE_INDEXED, 8, 1, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Image, APngClaimingTooManyPixelsIsRefusedBeforeDecoding) {
    // A valid header of 16384 x 16384 pixels (a gigabyte decoded) and no picture data.
    std::string png = encodedPng(PngCase{"rgb", SPNG_COLOR_TYPE_TRUECOLOR, 8, 3, false}, 2, 2);
    // A PNG starts with 8 signature bytes and a 25-byte header chunk, 33 in all, which the edits
    // below overwrite in place.
    ASSERT_GT(png.size(), 33u);
    const std::string header("\x00\x00\x40\x00\x00\x00\x40\x00", 8);
    // Width and height sit at offsets 16 and 20, four bytes each with the highest first: 00 00 40
    // 00 is 0x4000 = 16384. The chunks after the header remain those of the 2 x 2 picture.
    png.replace(16, 8, header);
    // The header's checksum must still hold, or the decoder stops at it.
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    for (int i = 0; i < 4; ++i) {
        // The checksum covers the 4 type bytes and 13 data bytes from offset 12, and is stored at
        // 29 to 32 with the highest byte first: i = 0 shifts by 24, i = 3 by 0.
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    }
    const det::ImageLoad load = det::decodeImage(png, "huge.png");
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("huge.png: PNG too large (16384x16384"), std::string::npos) << load.error;
}

TEST(Image, APngWithDamagedOrMissingPictureDataIsRefused) {
    const std::string whole = encodedPng(PngCase{"rgb", SPNG_COLOR_TYPE_TRUECOLOR, 8, 3, false}, 64, 48);
    // Half of at least 101 bytes is offset 50 or more, past the 33 bytes of signature and header,
    // so the damage leaves the header intact.
    ASSERT_GT(whole.size(), 100u);
    std::string flipped = whole;
    flipped[whole.size() / 2] =
        static_cast<char>(flipped[whole.size() / 2] ^ 0x10); // inside the picture data
    // One flipped bit and a missing second half must both be refused, not returned as a partly
    // decoded picture.
    for (const std::string& bytes : {flipped, whole.substr(0, whole.size() / 2)}) {
        const det::ImageLoad load = det::decodeImage(bytes, "broken.png");
        EXPECT_FALSE(load.ok());
        EXPECT_NE(load.error.find("broken.png: damaged PNG"), std::string::npos) << load.error;
    }
}

TEST(Image, MissingFileIsNamed) {
    const det::ImageLoad load = det::loadImage("/nonexistent/folder/up.png");
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("/nonexistent/folder/up.png: cannot open"), std::string::npos) << load.error;
}

TEST(LevelTemplate, EverySpotBecomesAClickerWithTapAreaAndMarker) {
    det::Spot spot;
    spot.tap = {100, 50, 120, 90};
    spot.region = {110, 60, 80, 40};
    spot.markerX = 150;
    spot.markerY = 80;
    spot.markerSize = 100;
    // The same spot goes in twice so that the second clicker can be examined: its name ends in 1,
    // which shows that numbering starts at 0.
    const auto doc = det::levelTemplate("ClickArea_Stage_3", 1040, 740, {spot, spot});
    EXPECT_EQ(doc["template"], "ClickArea_Stage_3");
    EXPECT_EQ(doc["type"], "DifferenceClickArea");
    EXPECT_EQ(doc["fields"]["sp_Up"], "Levels/ClickArea_Stage_3/up");
    EXPECT_EQ(doc["fields"]["sp_Down"], "Levels/ClickArea_Stage_3/down");
    const auto& root = doc["root"];
    EXPECT_EQ(root["name"], "obj_AreaInfo");
    EXPECT_EQ(root["size"], nlohmann::ordered_json::array({1040, 740}));
    ASSERT_EQ(root["children"].size(), 2u);
    const auto& clicker = root["children"][1];
    EXPECT_EQ(clicker["name"], "Clicker_1");
    EXPECT_EQ(clicker["pos"], nlohmann::ordered_json::array({100, 50}));
    EXPECT_EQ(clicker["size"], nlohmann::ordered_json::array({120, 90}));
    EXPECT_EQ(clicker["components"][0]["type"], "DifferentClicker");
    EXPECT_EQ(clicker["children"][0]["name"], "btn_Clicker");
    EXPECT_EQ(clicker["children"][1]["name"], "img_GreenCircle");
    EXPECT_EQ(clicker["children"][1]["active"], false);
    // The marker is placed on the centre of the differing pixels, relative to the clicker.
    EXPECT_EQ(clicker["children"][1]["pos"], nlohmann::ordered_json::array({50, 30}));
}

TEST(LevelTemplate, BuildLevelRefusesMismatchedPictures) {
    // Both pictures hold 3072 pixels, so comparing buffer lengths would not tell them apart; width
    // and height have to be compared.
    const det::LevelFiles files = det::buildLevel("ClickArea_Pool_1", gradientPicture(64, 48),
                                                  gradientPicture(48, 64), det::Settings{});
    EXPECT_FALSE(files.ok());
    EXPECT_NE(files.error.find("differ in size"), std::string::npos) << files.error;
}

} // namespace
