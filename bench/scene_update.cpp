// Cost of one frame's scene update for a window-sized scene: the game's frame step (its
// behaviours run), then every world transform is brought up to date (as the renderer needs them).

#include "engine/app/FrameStep.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Bobs its node up and down, as a running tween would.
class Bob : public engine::Behaviour {
protected:
    void update(float dt) override {
        time_ += dt;
        engine::Vec2 pos = node().anchoredPosition();
        pos.y = std::sin(time_ * 3.0f) * 10.0f;
        node().setAnchoredPosition(pos);
    }

private:
    float time_ = 0.0f;
};

// 500 nodes: a canvas, 10 panels with groups, each holding a nested group with 20 images,
// 3 texts and filler containers; one behaviour per panel and per fifth image.
void buildScene(engine::Scene& scene, bool moveRoot) {
    engine::Node& canvas = scene.createRoot("Canvas");
    canvas.setAnchors({0, 0}, {1, 1});
    if (moveRoot) {
        canvas.add<Bob>();
    }
    int nodes = 1;
    for (int p = 0; p < 10; ++p) {
        engine::Node& panel = canvas.addChild("panel");
        panel.setSizeDelta({1000, 180});
        panel.setAnchoredPosition({0, -860.0f + p * 190.0f});
        panel.add<engine::Group>().setAlpha(0.9f);
        panel.add<Bob>();
        engine::Node& inner = panel.addChild("inner");
        inner.setAnchors({0, 0}, {1, 1});
        inner.add<engine::Group>();
        nodes += 2;
        for (int i = 0; i < 20; ++i) {
            engine::Node& image = inner.addChild("img");
            image.setAnchors({0, 0.5f}, {0, 0.5f});
            image.setSizeDelta({40, 40});
            image.setAnchoredPosition({25.0f + i * 48.0f, 0});
            image.setLocalRotation(static_cast<float>(i * 7));
            image.add<engine::Image>();
            if (i % 5 == 0) {
                image.add<Bob>();
            }
            ++nodes;
        }
        for (int t = 0; t < 3; ++t) {
            engine::Node& text = inner.addChild("txt");
            text.setSizeDelta({300, 50});
            text.add<engine::Text>().setText("Уровень 12");
            ++nodes;
        }
    }
    // Filler containers to reach 500 nodes, spread under the panels' inner groups.
    for (int f = 0; nodes < 500; ++f, ++nodes) {
        engine::Node& inner = canvas.child(static_cast<std::size_t>(f % 10)).child(0);
        inner.addChild("obj_Filler").setSizeDelta({10, 10});
    }
}

void BM_SceneUpdate(benchmark::State& state) {
    engine::Scene scene;
    buildScene(scene, state.range(0) != 0);
    int nodeCount = 0;
    scene.visit([&](engine::Node&) { ++nodeCount; }, true);
    engine::FrameClock clock;
    engine::PointerDispatcher pointers;
    engine::Input& input = engine::Input::current();
    for (auto _ : state) {
        input.beginFrame();
        engine::stepFrame(1.0 / 60.0, clock, scene, input, pointers);
        scene.updateTransforms();
    }
    state.counters["nodes"] = nodeCount;
}

BENCHMARK(BM_SceneUpdate)->Arg(0)->Arg(1)->ArgName("rootMoves")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
