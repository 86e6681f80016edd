// The difference detector on a real level pair, and the steps of making one level.
#include "detector/Detector.h"
#include "detector/ColourVision.h"
#include "detector/LevelTemplate.h"
#include "levelgen/Generator.h"
#include "levelgen/Render.h"

#include <benchmark/benchmark.h>

namespace {

namespace det = tools::detector;
namespace gen = tools::levelgen;

gen::LevelRecipe hardRecipe() {
    gen::LevelRecipe recipe;
    recipe.key = "ClickArea_Stage_60";
    recipe.theme = gen::Theme::Kitchen;
    recipe.seed = 1060;
    recipe.differences = 12;
    recipe.difficulty = 0.9;
    return recipe;
}

// A 1040 x 740 pair as the player sees it: decoded from the pack's JPEGs.
struct DecodedPair {
    det::Image up;
    det::Image down;
};

const DecodedPair& hardPair() {
    static const DecodedPair pair = [] {
        const gen::GeneratedLevel level = gen::generateLevel(hardRecipe(), det::Settings{});
        return DecodedPair{det::decodeImage(level.files.upJpeg, "up").image,
                           det::decodeImage(level.files.downJpeg, "down").image};
    }();
    return pair;
}

void BM_DetectLevelPair(benchmark::State& state) {
    const DecodedPair& pair = hardPair();
    for (auto _ : state) {
        det::Detection detection = det::detect(pair.up, pair.down, det::Settings{});
        benchmark::DoNotOptimize(detection);
        if (!detection.ok() || detection.spots.size() != 12) {
            state.SkipWithError("the benchmark pair is not a fair level");
            break;
        }
    }
}
BENCHMARK(BM_DetectLevelPair)->Unit(benchmark::kMillisecond);

// The colour-vision check of every spot of the pair (normal sight and the three dichromacies).
void BM_CheckVisibleToAll(benchmark::State& state) {
    const DecodedPair& pair = hardPair();
    std::vector<det::Rect> areas;
    for (const det::Spot& spot : det::detect(pair.up, pair.down, det::Settings{}).spots) {
        areas.push_back(spot.tap);
    }
    for (auto _ : state) {
        const std::string hard = det::checkVisibleToAll(pair.up, pair.down, areas, det::VisionSettings{});
        if (!hard.empty()) {
            state.SkipWithError(hard.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckVisibleToAll)->Unit(benchmark::kMillisecond);

void BM_RenderScene(benchmark::State& state) {
    const gen::Scene scene = gen::composeScene(hardRecipe(), 1060);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen::render(scene));
    }
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond);

// The JPEG round trip and the full scan of one pair (an unchanged pair, so no spots come out).
void BM_EncodeDecodeAndDetect(benchmark::State& state) {
    const gen::Scene scene = gen::composeScene(hardRecipe(), 1060);
    const det::Image picture = gen::render(scene);
    for (auto _ : state) {
        benchmark::DoNotOptimize(det::buildLevel("ClickArea_Stage_60", picture, picture, det::Settings{}));
    }
}
BENCHMARK(BM_EncodeDecodeAndDetect)->Unit(benchmark::kMillisecond);

void BM_GenerateHardLevel(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen::generateLevel(hardRecipe(), det::Settings{}));
    }
}
BENCHMARK(BM_GenerateHardLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
