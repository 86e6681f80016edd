/*
 * Checks how a sprite key becomes an image: by the default resolver from PNG files in the built-in
 * folder, by an installed resolver, or straight from encoded bytes in memory. The fixture writes
 * one valid and one damaged file to a temporary folder and makes that the built-in folder. This
 * setting and the resolver are shared by the whole process, so both are reset after each test.
 */
#include "engine/ui/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

#include "TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class SpriteTest : public ::testing::Test {
protected:
    testsupport::TempFolder scratch{"sprites"};
    std::filesystem::path folder = scratch.path();
    // Read while the fixture is being built, before SetUp changes the setting, so that TearDown
    // can restore it.
    std::filesystem::path previous = engine::paths::builtinFolder();

    void SetUp() override {
        engine::log::setStderrMuted(true);
        std::filesystem::create_directories(folder / "ui");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        IMG_SavePNG(surface, (folder / "ui" / "red.png").string().c_str());
        SDL_FreeSurface(surface);
        // Exists but can't be decoded, a different failure from a missing file. The temporary
        // stream closes at the end of the statement, so the text is on disk before a test reads
        // it.
        std::ofstream(folder / "ui" / "broken.png") << "not a png";
        engine::paths::setBuiltinFolder(folder);
    }
    void TearDown() override {
        // Drops a resolver that a test installed; left in place, it would answer the keys of later
        // tests.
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
    // Reading whole 32-bit values relies on the format checked above: alpha is the top byte, then
    // red, green and blue, so opaque red is 0xFFFF0000.
    const auto pixel = static_cast<const Uint32*>(sprite->surface()->pixels)[0];
    EXPECT_EQ(pixel, 0xFFFF0000u);
    // Compares pointers, not pixels: both results are alive at this moment, so equality means one
    // shared sprite.
    EXPECT_EQ(engine::sprites::resolve("ui/red.png"), engine::sprites::resolve("ui/red.png"));
}

TEST_F(SpriteTest, MissingDamagedOrUnsafeKeysLogAndGiveNone) {
    engine::LogCapture capture;
    EXPECT_EQ(engine::sprites::resolve("ui/absent"), nullptr);
    EXPECT_TRUE(capture.contains("ui/absent", engine::LogLevel::Warning));
    EXPECT_EQ(engine::sprites::resolve("ui/broken"), nullptr);
    EXPECT_TRUE(capture.contains("ui/broken", engine::LogLevel::Warning));
    // A key that climbs out of the built-in folder gives null, like a missing one.
    EXPECT_EQ(engine::sprites::resolve("../etc/passwd"), nullptr);
}

TEST_F(SpriteTest, InstalledResolverServesImagesAndNativeSizeUsesIt) {
    auto made = engine::Sprite::blank(64, 32, "pack/pic");
    // The lambda holds its own copy of `made` and returns that same sprite, which lets the test
    // compare pointers below.
    engine::sprites::setResolver(
        [made](const std::string& key) { return key == "pack/pic" ? made : nullptr; });
    engine::Scene scene;
    engine::Node& node = scene.createRoot("img");
    auto& image = node.add<engine::Image>();
    image.setSpriteKey("pack/pic");
    EXPECT_EQ(image.sprite(), made);
    // Takes the node's size from the sprite, 64 × 32.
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
    // Bytes that aren't an image give null rather than an exception.
    EXPECT_EQ(engine::Sprite::fromEncoded(junk.data(), junk.size(), "junk"), nullptr);
}

} // namespace
