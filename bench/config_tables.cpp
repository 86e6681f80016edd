// Cost of reading the packed configuration assets and of the lookups the windows make.
// Reads the assets the build packed: $DIFF_PACK_DIR (default build/pack)/Difference/0.1.0/Google/config.

#include "game/config/CFGMananger.h"
#include "game/config/ConfigJson.h"
#include "game/config/ConfigValidation.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Reads a whole packed file and throws if it cannot be read. With DIFF_PACK_DIR=/tmp/p,
// DataConfig.json comes from /tmp/p/Difference/0.1.0/Google/config; with the variable unset,
// build/pack is taken relative to the working directory.
std::string packedAsset(const char* name) {
    const char* pack = std::getenv("DIFF_PACK_DIR");
    const auto file = std::filesystem::path(pack != nullptr ? pack : "build/pack") /
                      "Difference/0.1.0/Google/config" / name;
    auto text = engine::paths::readFile(file);
    if (!text) {
        throw std::runtime_error("build the config_assets target first: no " + file.string());
    }
    return *text;
}

void BM_LoadDataConfig(benchmark::State& state) {
    // Read once, ahead of the loop, so the iterations time the parsing and not the disk.
    const auto text = packedAsset("DataConfig.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VantyrGame::LoadDataConfig(text));
    }
    // Lets the report show throughput: 100 iterations over a text of 2,000,000 bytes count as
    // 200,000,000 bytes processed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadDataConfig)->Unit(benchmark::kMillisecond);

void BM_LoadLocalizationConfig(benchmark::State& state) {
    const auto text = packedAsset("LocalizationConfig.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VantyrGame::LoadLocalizationConfig(text));
    }
}
BENCHMARK(BM_LoadLocalizationConfig)->Unit(benchmark::kMicrosecond);

void BM_ValidateShippedContent(benchmark::State& state) {
    // Both tables are parsed before the loop, which then times the validation alone on the same
    // unchanged data.
    const auto cfg = VantyrGame::LoadDataConfig(packedAsset("DataConfig.json"));
    const auto texts = VantyrGame::LoadLocalizationConfig(packedAsset("LocalizationConfig.json"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(VantyrGame::ValidateConfig(*cfg, *texts));
    }
}
BENCHMARK(BM_ValidateShippedContent)->Unit(benchmark::kMillisecond);

// The last main level: the level table is searched in order, and activity levels follow it.
void BM_LevelLookup(benchmark::State& state) {
    const auto cfg = VantyrGame::LoadDataConfig(packedAsset("DataConfig.json"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cfg->levelCFG.GetLevelItem("Stage_60"));
    }
}
BENCHMARK(BM_LevelLookup);

void BM_TextLookup(benchmark::State& state) {
    VantyrGame::CFGMananger manager;
    // Muted before the Init statement because its arguments load both tables first: messages from
    // the loading and from Init itself stay out of the benchmark's output. Logging is back on
    // before the timed loop.
    engine::log::setStderrMuted(true);
    manager.Init(VantyrGame::LoadDataConfig(packedAsset("DataConfig.json")),
                 VantyrGame::LoadLocalizationConfig(packedAsset("LocalizationConfig.json")));
    engine::log::setStderrMuted(false);
    for (auto _ : state) {
        // The same id is asked for in every iteration, so the figure is that of one repeated
        // lookup, not an average over the table.
        benchmark::DoNotOptimize(manager.GetLocalizationTextOrError(1002));
    }
}
BENCHMARK(BM_TextLookup);

} // namespace

BENCHMARK_MAIN();
