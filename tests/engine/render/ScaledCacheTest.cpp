#include "engine/render/ScaledCache.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A cache of its own on the software canvas, over textures made for each case.
class ScaledCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::Renderer::openOffscreen();
        ASSERT_NE(renderer, nullptr);
    }

    void TearDown() override {
        cache.reset();
        for (SDL_Texture* t : textures) {
            SDL_DestroyTexture(t);
        }
    }

    // A 32 x 32 texture, of one colour or with texels that differ from their neighbours.
    SDL_Texture* texture(bool flat) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 32; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 32; ++x) {
                row[x] = flat ? 0x80336699u
                              : 0xFF000000u | static_cast<Uint32>(x * 8) << 16 | static_cast<Uint32>(y * 8);
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer->sdl(), s);
        SDL_FreeSurface(s);
        textures.push_back(t);
        return t;
    }

    void makeCache(std::size_t budget) {
        cache = std::make_unique<engine::ScaledCache>(renderer->sdl(), budget);
    }

    // Asks for a part twice, in two frames running, as a steady draw does; gives the second answer.
    engine::ScaledCache::Copy steady(SDL_Texture* t, int width, int height, engine::ScaledCache::Use use) {
        cache->get(t, kWhole, width, height, use);
        endFrame();
        return cache->get(t, kWhole, width, height, use);
    }

    void endFrame() { cache->endFrame(++frame); }

    static constexpr SDL_Rect kWhole{0, 0, 32, 32};
    static constexpr std::size_t kMB = 1u << 20;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ScaledCache> cache;
    std::vector<SDL_Texture*> textures;
    std::uint64_t frame = 0;
};

TEST_F(ScaledCacheTest, ACopyKeepsOnlyWhatItsDrawUsesAndAFlatPartKeepsOneRow) {
    using Use = engine::ScaledCache::Use;
    makeCache(64 * kMB);
    SDL_Texture* flat = texture(true);
    SDL_Texture* busy = texture(false);
    EXPECT_EQ(cache->get(busy, kWhole, 500, 400, Use::Texels).layout, nullptr)
        << "a part seen once is not copied";

    const auto texels = steady(busy, 500, 400, Use::Texels);
    ASSERT_NE(texels.layout, nullptr);
    EXPECT_EQ(texels.texture, nullptr) << "a copy blended from its texels needs no texture";
    EXPECT_EQ(texels.layout->width, 500);
    EXPECT_EQ(cache->bytes(), 500u * 400u * 4u);

    const auto veil = steady(flat, 1080, 1920, Use::Texels);
    ASSERT_NE(veil.layout, nullptr);
    EXPECT_TRUE(veil.layout->oneRow);
    EXPECT_EQ(veil.layout->row(1919)[1079], 0x80336699u);
    ASSERT_EQ(veil.layout->partial.size(), 1u);
    EXPECT_EQ(veil.layout->partial[0].w, 1080);
    EXPECT_EQ(cache->bytes(), 500u * 400u * 4u + 1080u * 4u) << "a flat canvas-sized veil costs one row";

    const auto drawn = steady(busy, 300, 200, Use::Texture);
    ASSERT_NE(drawn.texture, nullptr);
    EXPECT_EQ(drawn.layout, nullptr) << "a copy SDL draws keeps no texels";
}

TEST_F(ScaledCacheTest, TheBudgetDropsTheLeastRecentlyDrawnButNeverWhatThisFrameOrTheLastDrew) {
    using Use = engine::ScaledCache::Use;
    // Room for two 400 x 400 copies (640 000 bytes each), not three.
    makeCache(1'500'000);
    SDL_Texture* a = texture(false);
    SDL_Texture* b = texture(false);
    SDL_Texture* c = texture(false);
    for (SDL_Texture* t : {a, b}) {
        cache->get(t, kWhole, 400, 400, Use::Texels);
    }
    endFrame();
    ASSERT_NE(cache->get(a, kWhole, 400, 400, Use::Texels).layout, nullptr);
    ASSERT_NE(cache->get(b, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_EQ(cache->bytes(), 2u * 640'000u);

    // A third in a frame that draws both others finds no room: it is drawn without a copy.
    cache->get(c, kWhole, 400, 400, Use::Texels);
    endFrame();
    EXPECT_NE(cache->get(a, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_NE(cache->get(b, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_EQ(cache->get(c, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_LE(cache->bytes(), cache->budget());

    // Frames drawing only the first and the third: the second, drawn by the last frame, stays
    // for one more, then goes as the least recently drawn. Nothing is made anew each frame.
    endFrame();
    EXPECT_NE(cache->get(a, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_EQ(cache->get(c, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_EQ(cache->bytes(), 2u * 640'000u);
    endFrame();
    EXPECT_NE(cache->get(a, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_NE(cache->get(c, kWhole, 400, 400, Use::Texels).layout, nullptr);
    EXPECT_EQ(cache->bytes(), 2u * 640'000u);
    EXPECT_LE(cache->bytes(), cache->budget());

    // A copy larger than the whole budget is never made.
    EXPECT_EQ(steady(a, 1080, 1920, Use::Texture).texture, nullptr);
    EXPECT_LE(cache->bytes(), cache->budget());
}

TEST_F(ScaledCacheTest, AfterAWindowClosesOnlyTheCopiesTheNextFrameDrawsStay) {
    using Use = engine::ScaledCache::Use;
    makeCache(64 * kMB);
    SDL_Texture* under = texture(false);
    SDL_Texture* window = texture(false);
    SDL_Texture* ring = texture(false);
    const std::vector<SDL_Vertex> fan{{{50, 50}, {255, 255, 255, 255}, {0.5f, 0.5f}},
                                      {{50, 0}, {255, 255, 255, 255}, {0.5f, 0.0f}},
                                      {{100, 0}, {255, 255, 255, 255}, {1.0f, 0.0f}},
                                      {{100, 100}, {255, 255, 255, 255}, {1.0f, 1.0f}}};
    cache->get(under, kWhole, 200, 200, Use::Texels);
    cache->get(window, kWhole, 600, 600, Use::Texture);
    cache->fan(ring, fan, 101, 101);
    endFrame();
    EXPECT_NE(cache->get(under, kWhole, 200, 200, Use::Texels).layout, nullptr);
    EXPECT_NE(cache->get(window, kWhole, 600, 600, Use::Texture).texture, nullptr);
    EXPECT_NE(cache->fan(ring, fan, 101, 101).layout, nullptr);
    endFrame();
    ASSERT_EQ(cache->size(), 3u);

    // The window closes while a frame updates; that frame draws only what was under it.
    cache->releaseUndrawn();
    cache->get(under, kWhole, 200, 200, Use::Texels);
    endFrame();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->bytes(), 200u * 200u * 4u)
        << "the window's copy and the ring's fan gave their memory back";

    // Without a close, copies undrawn for a few frames stay, for a window that blinks.
    cache->get(window, kWhole, 600, 600, Use::Texture);
    endFrame();
    cache->get(window, kWhole, 600, 600, Use::Texture);
    for (int i = 0; i < 5; ++i) {
        cache->get(under, kWhole, 200, 200, Use::Texels);
        endFrame();
    }
    EXPECT_EQ(cache->size(), 2u);
}

} // namespace
