/*
 * Checks what a texture cache with a byte budget drops when a frame ends: undrawn textures go
 * until the rest fit, and what that frame drew stays even when it alone passes the budget.
 */
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A 100 x 100 opaque picture and its owner, as a sprite holds them.
struct Picture {
    std::shared_ptr<const void> owner = std::make_shared<int>(0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    Picture() { SDL_FillRect(surface, nullptr, 0xFF336699u); }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

TEST(TextureCacheTest, PastTheBudgetTheLeastRecentlyDrawnGoButNeverWhatTheLastFrameDrew) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    constexpr std::size_t kOne = 100u * 100u * 4u;
    // A picture takes 40,000 bytes and the budget is 100,000, so two fit and a third would make
    // 120,000.
    engine::TextureCache cache(renderer->sdl(), 2 * kOne + kOne / 2);
    std::vector<std::unique_ptr<Picture>> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(std::make_unique<Picture>());
    }
    auto draw = [&](std::initializer_list<int> which) {
        for (int i : which) {
            // A failed assert in here leaves only the lambda, so the test itself runs on.
            ASSERT_NE(cache.get(pictures[i]->owner, 1, pictures[i]->surface).texture, nullptr);
        }
    };
    std::uint64_t frame = 0;
    draw({0, 1});
    cache.endFrame(++frame);
    draw({2});
    cache.endFrame(++frame);
    EXPECT_EQ(cache.size(), 2u) << "one of the two undrawn goes, the one just drawn stays";
    EXPECT_LE(cache.bytes(), 2 * kOne + kOne / 2);

    // A frame drawing more than the budget keeps all it drew, to draw them again next frame.
    draw({0, 1, 2});
    cache.endFrame(++frame);
    EXPECT_EQ(cache.size(), 3u);
    // Nothing was drawn since the call above, so this closes an empty frame and none of the three
    // is held any more.
    cache.endFrame(++frame);
    EXPECT_EQ(cache.size(), 2u) << "once undrawn, they go down to the budget";
}

} // namespace
