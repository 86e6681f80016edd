#include "engine/render/TextCache.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A counter whose text changes every frame makes a texture a frame: the budget holds them in,
// never dropping a text the frame being drawn or the last one drew.
TEST(TextCacheTest, ACounterChangingEveryFrameStaysWithinTheBudgetAndKeepsWhatTheFrameDraws) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    engine::TextStyle style;
    style.pixelSize = 48;
    engine::TextCache probe(renderer->sdl(), renderer->fonts());
    probe.get("Level 12", style);
    const std::size_t one = probe.bytes();
    ASSERT_GT(one, 0u);

    // Room for about four such texts.
    engine::TextCache cache(renderer->sdl(), renderer->fonts(), 4 * one + one / 2);
    std::uint64_t frame = 0;
    for (int count = 0; count < 40; ++count) {
        const engine::CachedTexture& title = cache.get("Level 12", style);
        const engine::CachedTexture& counter = cache.get(std::to_string(1000 + count), style);
        EXPECT_NE(title.texture, nullptr);
        EXPECT_NE(counter.texture, nullptr);
        EXPECT_LE(cache.bytes(), cache.budget()) << "frame " << frame;
        cache.endFrame(++frame);
    }
    EXPECT_LE(cache.size(), 8u) << "without a budget the 40 counts would all stay for seconds";
    EXPECT_GE(cache.size(), 2u);

    // A frame that draws more than the budget holds keeps every text it draws until it ends.
    cache.endFrame(++frame); // a frame that draws no text
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(cache.get("Line " + std::to_string(i), style).texture, nullptr);
    }
    EXPECT_EQ(cache.size(), 8u) << "the older texts go first, none this frame draws";
    cache.endFrame(++frame);
    EXPECT_EQ(cache.size(), 8u) << "what the last frame drew stays for the next";
    cache.endFrame(++frame);
    EXPECT_LE(cache.bytes(), cache.budget());
    EXPECT_LT(cache.size(), 8u);
}

} // namespace
