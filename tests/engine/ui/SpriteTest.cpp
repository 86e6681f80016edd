/*
 * Checks how sprites get from a key or from encoded bytes to an ARGB surface. The fixture writes
 * one good and one broken picture into a temporary folder and makes that the builtin folder, so
 * resolving a key runs through real files. Other tests swap in a resolver of their own, or skip
 * keys and decode bytes directly, including a picture of each kind written by SDL_image and read
 * back. The builtin folder, the resolver and the log muting are global, so the fixture sets them
 * back after each test.
 */
#include "engine/ui/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

#include "CaseNames.h"
#include "TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: folder reads scratch, so it has to come after
    // it, and previous records the builtin folder before SetUp replaces it.
    testsupport::TempFolder scratch{"sprites"};
    std::filesystem::path folder = scratch.path();
    std::filesystem::path previous = engine::paths::builtinFolder();

    void SetUp() override {
        engine::log::setStderrMuted(true);
        std::filesystem::create_directories(folder / "ui");
        // The sides differ, so a width and height that got swapped would show in the tests.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        IMG_SavePNG(surface, (folder / "ui" / "red.png").string().c_str());
        SDL_FreeSurface(surface);
        // This file exists under a valid key but holds plain text, so resolving it fails in
        // decoding and not in finding the file.
        std::ofstream(folder / "ui" / "broken.png") << "not a png";
        engine::paths::setBuiltinFolder(folder);
    }
    void TearDown() override {
        // Drops a resolver that a test installed, along with the sprites its closure holds, so
        // that it can't answer keys in later tests.
        engine::sprites::setResolver({});
        engine::paths::setBuiltinFolder(previous);
        engine::log::setStderrMuted(false);
    }
};

TEST_F(SpriteTest, DefaultResolverLoadsBuiltinPngAsArgbAndShares) {
    auto sprite = engine::sprites::resolve("ui/red");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 30);
    EXPECT_EQ(sprite->height(), 20);
    EXPECT_EQ(sprite->surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
    const auto pixel = static_cast<const Uint32*>(sprite->surface()->pixels)[0];
    // ARGB8888 is defined on the packed 32-bit value, with alpha in the top byte and red next, so
    // opaque red is FF FF 00 00 on any byte order.
    EXPECT_EQ(pixel, 0xFFFF0000u);
    // This compares pointers, not pixels. Both results are alive within the one expression, so a
    // second load could not reuse the address of the first.
    EXPECT_EQ(engine::sprites::resolve("ui/red.png"), engine::sprites::resolve("ui/red.png"));
}

TEST_F(SpriteTest, MissingDamagedOrUnsafeKeysLogAndGiveNone) {
    engine::LogCapture capture;
    EXPECT_EQ(engine::sprites::resolve("ui/absent"), nullptr);
    EXPECT_TRUE(capture.contains("ui/absent", engine::LogLevel::Warning));
    EXPECT_EQ(engine::sprites::resolve("ui/broken"), nullptr);
    EXPECT_TRUE(capture.contains("ui/broken", engine::LogLevel::Warning));
    EXPECT_EQ(engine::sprites::resolve("../etc/passwd"), nullptr);
}

TEST_F(SpriteTest, InstalledResolverServesImagesAndNativeSizeUsesIt) {
    auto made = engine::Sprite::blank(64, 32, "pack/pic");
    // The closure keeps its own reference to the sprite, and the image is expected to hold that
    // very object and not a copy.
    engine::sprites::setResolver(
        [made](const std::string& key) { return key == "pack/pic" ? made : nullptr; });
    engine::Scene scene;
    engine::Node& node = scene.createRoot("img");
    auto& image = node.add<engine::Image>();
    image.setSpriteKey("pack/pic");
    EXPECT_EQ(image.sprite(), made);
    image.setNativeSize();
    EXPECT_EQ(node.size(), (engine::Vec2{64, 32}));
}

TEST_F(SpriteTest, DecodesFromMemory) {
    auto bytes = engine::paths::readFile(folder / "ui" / "red.png");
    ASSERT_TRUE(bytes);
    auto sprite = engine::Sprite::fromEncoded(bytes->data(), bytes->size(), "mem");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 30);
    std::string junk = "junk";
    EXPECT_EQ(engine::Sprite::fromEncoded(junk.data(), junk.size(), "junk"), nullptr);
}

/// A picture file of each kind the game ships, and the ARGB its first pixel decodes to.
struct PictureCase {
    const char* name;
    Uint32 sourceFormat;
    bool jpeg;
    // Only the source with an alpha channel keeps the 0x80 written to it; the other kinds can't
    // store it and come back opaque, with FF on top.
    Uint32 expected;
};

// Adds a parameter to the existing fixture, so each picture kind also gets the temporary folder
// and the clean-up.
class PictureKinds : public SpriteTest, public ::testing::WithParamInterface<PictureCase> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureKinds,
    ::testing::Values(PictureCase{"PngWithAlpha", SDL_PIXELFORMAT_RGBA32, false, 0x80204060u},
                      PictureCase{"PngWithoutAlpha", SDL_PIXELFORMAT_RGB24, false, 0xFF204060u},
                      PictureCase{"PngOfAPalette", SDL_PIXELFORMAT_INDEX8, false, 0xFF204060u},
                      PictureCase{"Jpeg", SDL_PIXELFORMAT_RGB24, true, 0xFF204060u}),
    testsupport::CaseName());

TEST_P(PictureKinds, DecodeStraightIntoArgbWithEveryRowInPlace) {
    const PictureCase& c = GetParam();
    // A width of 37 makes a 24-bit row 111 bytes long, which is no multiple of four. A decoder
    // that confuses row length with padded pitch would shift the rows.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 37, 32, 32, c.sourceFormat);
    ASSERT_NE(source, nullptr);
    // The palette has to be filled before the colours are mapped, since SDL_MapRGBA picks the
    // closest entry for an indexed surface: index 0 for the first colour, index 1 for the second.
    if (source->format->palette != nullptr) {
        const SDL_Color colours[2] = {{0x20, 0x40, 0x60, 0xFF}, {0xF0, 0xF0, 0xF0, 0xFF}};
        SDL_SetPaletteColors(source->format->palette, colours, 0, 2);
    }
    SDL_FillRect(source, nullptr, SDL_MapRGBA(source->format, 0x20, 0x40, 0x60, 0x80));
    // The lower half differs (whole JPEG blocks of it, which keep their colour), so a decoder
    // that got the rows wrong shows it.
    const SDL_Rect last{0, 16, 37, 16};
    SDL_FillRect(source, &last, SDL_MapRGBA(source->format, 0xF0, 0xF0, 0xF0, 0xFF));
    const auto file = folder / (std::string(c.name) + (c.jpeg ? ".jpg" : ".png"));
    ASSERT_EQ(c.jpeg ? IMG_SaveJPG(source, file.string().c_str(), 100)
                     : IMG_SavePNG(source, file.string().c_str()),
              0);
    SDL_FreeSurface(source);

    const auto bytes = engine::paths::readFile(file);
    ASSERT_TRUE(bytes);
    std::string error;
    auto sprite = engine::Sprite::decode(bytes->data(), bytes->size(), c.name, &error);
    ASSERT_NE(sprite, nullptr) << error;
    ASSERT_EQ(sprite->surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(sprite->width(), 37);
    EXPECT_EQ(sprite->height(), 32);
    const auto* pixels = static_cast<const Uint8*>(sprite->surface()->pixels);
    // Rows are found by the surface's pitch in bytes, because a surface may pad its rows beyond
    // width * 4.
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const Uint32*>(pixels + y * sprite->surface()->pitch + x * 4);
    };
    // A JPEG keeps its colours within a step or two of what was written.
    const auto near = [&](Uint32 got, Uint32 want) {
        const int tolerance = c.jpeg ? 3 : 0;
        // Compares the four channels one by one, alpha included, as a difference of the whole
        // values would mix them. With a wanted 0x20, a JPEG may give 0x1D to 0x23, while a PNG has
        // to match exactly.
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
                tolerance) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(pixel(0, 0), c.expected)) << std::hex << pixel(0, 0);
    EXPECT_TRUE(near(pixel(30, 5), c.expected)) << std::hex << pixel(30, 5);
    // Row 26 lies in the lower half, which starts at row 16; the two samples above come from the
    // upper half.
    EXPECT_TRUE(near(pixel(30, 26), 0xFFF0F0F0u)) << std::hex << pixel(30, 26);
}

TEST_F(SpriteTest, BytesOfNoPictureKindOrCutShortAreRefusedWithAReason) {
    auto png = engine::paths::readFile(folder / "ui" / "red.png");
    ASSERT_TRUE(png);
    // These are a foreign signature, a PNG cut in half, a JPEG start with nothing usable behind
    // it, and no bytes at all. The space after \xE0 matters: a hex escape takes as many hex digits
    // as follow, so it would swallow the "c" of "cut".
    for (const std::string& bytes : {std::string("GIF89a not ours"), png->substr(0, png->size() / 2),
                                     std::string("\xFF\xD8\xFF\xE0 cut"), std::string()}) {
        std::string error;
        EXPECT_EQ(engine::Sprite::decode(bytes.data(), bytes.size(), "bad", &error), nullptr);
        EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    }
}

} // namespace
