// The cost of drawing one busy frame offscreen at 1080 x 1920 on one core: 500 nodes,
// 200 of them images (one full-screen opaque background, the rest 64 x 64 sprites, some
// tinted half-transparent), 30 texts (cached after the first frame), nested groups.
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Fills the whole surface first and clears the corner after it. SDL_FillRect overwrites pixels
// instead of blending, so the 0 leaves them fully transparent: a 16 x 16 block for the 64 x 64
// icon.
std::shared_ptr<engine::Sprite> solidSprite(int w, int h, Uint32 argb, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    // A transparent corner, so the sprite needs blending as real art does.
    SDL_Rect corner{0, 0, w / 4, h / 4};
    SDL_FillRect(s, &corner, 0);
    return engine::Sprite::fromSurface(s, key);
}

// Both anchors and the pivot sit at (0, 0), so x and y count from the parent's corner and w and h
// do not stretch with it. Returns the node so calls can wrap addChild.
engine::Node& place(engine::Node& node, float x, float y, float w, float h) {
    node.setAnchors({0, 0}, {0, 0});
    node.setPivot({0, 0});
    node.setAnchoredPosition({x, y});
    node.setSize({w, h});
    return node;
}

// Keeps its own tallies while building: 21 nodes for root, groups and inners, 436 for holders and
// pictures, 30 texts and one rest make 488, so 12 empties bring the tree to 500.
void buildScene(engine::Scene& scene) {
    auto background = engine::Sprite::fromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888), "bench/background");
    // The top byte is alpha, so FF makes the background opaque. The fill has to precede the first
    // draw, which makes the texture.
    SDL_FillRect(background->surface(), nullptr, 0xFFEAF6FF);
    auto icon = solidSprite(64, 64, 0xFF4CC46A, "bench/icon");

    engine::Node& root = place(scene.createRoot("Root"), 0, 0, 1080, 1920);
    root.add<engine::Image>().setSprite(background);
    int nodes = 1, images = 1, texts = 0;
    for (int g = 0; g < 10; ++g) {
        engine::Node& group =
            place(root.addChild("group_" + std::to_string(g)), 0, static_cast<float>(g) * 190, 1080, 190);
        group.add<engine::Group>().setAlpha(g % 3 == 0 ? 0.8f : 1.0f);
        engine::Node& inner = place(group.addChild("inner"), 20, 10, 1040, 170);
        inner.add<engine::Group>();
        nodes += 2;
        // Nine groups get 19 holders, the last gets 47. Counting the background, the nine reach
        // 172 images and the last group's first 28 pictures reach 200; its other 19 stay nodes
        // without an image.
        for (int i = 0; i < 19 + (g < 9 ? 0 : 28); ++i) {
            engine::Node& holder =
                place(inner.addChild("holder_" + std::to_string(i)), static_cast<float>(i % 15) * 68,
                      static_cast<float>(i / 15) * 70, 64, 64);
            engine::Node& pic = place(holder.addChild("img"), 0, 0, 64, 64);
            nodes += 2;
            if (images < 200) {
                auto& image = pic.add<engine::Image>();
                image.setSprite(icon);
                if (i % 4 == 0) {
                    image.setColor({1.0f, 0.8f, 0.6f, 0.5f});
                }
                ++images;
            }
        }
        for (int t = 0; t < 3; ++t) {
            engine::Node& label =
                place(inner.addChild("txt_" + std::to_string(t)), static_cast<float>(t) * 340, 120, 320, 50);
            auto& text = label.add<engine::Text>();
            // The number makes each text different: group 2 shows "Уровень 2", "Level 7" and
            // "Level 8".
            text.setText(t == 0 ? "Уровень " + std::to_string(g) : "Level " + std::to_string(g * 3 + t));
            text.setFontSize(40);
            text.setColor({0.12f, 0.18f, 0.24f, 1.0f});
            ++texts;
            ++nodes;
        }
    }
    engine::Node& rest = place(root.addChild("rest"), 0, 0, 0, 0);
    ++nodes;
    while (nodes < 500) {
        rest.addChild("empty");
        ++nodes;
    }
    // Stops the run if a changed loop alters the load. Nodes are not checked here, so the loops
    // above must stay within 500 themselves.
    if (images != 200 || texts != 30) {
        std::fprintf(stderr, "bench scene has %d images and %d texts\n", images, texts);
        std::abort();
    }
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
    // SDL reads this when its video starts, so it is set before the renderer opens; the final 1
    // replaces a value from the shell.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto renderer = engine::Renderer::openOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Scene scene;
    buildScene(scene);
    // The first frame makes the textures; later frames are what the game pays.
    renderer->beginFrame({0, 0, 0, 255});
    engine::drawScene(*renderer, scene);
    renderer->endFrame();
    for (auto _ : state) {
        // The coverage test runs again for each frame, so its cost is part of the measured time.
        renderer->beginFrame({0, 0, 0, 255}, engine::sceneCoversCanvas(*renderer, scene));
        engine::drawScene(*renderer, scene);
        renderer->endFrame();
    }
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

// Draws one frame outside the timed loop, then times savePng alone, writing over the same file on
// each pass.
void BM_ScreenshotPng(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto renderer = engine::Renderer::openOffscreen();
    engine::Scene scene;
    buildScene(scene);
    renderer->beginFrame({0, 0, 0, 255});
    engine::drawScene(*renderer, scene);
    renderer->endFrame();
    std::string file = "/tmp/bench_render_frame_" + std::to_string(::getpid()) + ".png";
    for (auto _ : state) {
        renderer->savePng(file);
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
