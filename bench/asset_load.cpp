// Level template loads through the asset system: a two-picture level (1040 x 740 JPEGs)
// from a warm cache (read, hash check, decode) and from a cold cache over loopback HTTP.

#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/BehaviourRegistry.h"

#include "PackServer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Registered under two type names in Bench. It drops its JSON, so these components add no parsing
// work of their own to a measured load.
class DifferenceClickArea : public engine::Component {
public:
    void deserialize(const nlohmann::json&) override {}
};

struct Bench {
    // The click types are registered before any template is loaded, and the level is added before
    // the pack is published. Clearing the folder removes what an interrupted run left behind, so
    // each cache starts empty.
    Bench() {
        engine::log::setStderrMuted(true);
        for (const char* type : {"DifferenceClickArea", "DifferentClicker"}) {
            if (!engine::BehaviourRegistry::contains(type)) {
                engine::BehaviourRegistry::add<DifferenceClickArea>(type);
            }
        }
        pack.addLevel(1, 1040, 740, true);
        server.publish(pack);
        folder = fs::temp_directory_path() / "diff-bench-asset-load";
        fs::remove_all(folder);
    }
    ~Bench() { fs::remove_all(folder); }

    // Waits for initialisation to end before handing the system over, so that a caller can load at
    // once. The outcome is not examined here; loadOnce checks the load itself.
    std::unique_ptr<engine::AssetSystem> system(const fs::path& cache) {
        auto s = std::make_unique<engine::AssetSystem>(cache);
        s->setContentAddress(server.url());
        auto init = s->initialize();
        s->wait(init);
        return s;
    }

    testsupport::TestPack pack;
    testsupport::PackServer server;
    fs::path folder;
};

// Built on the first call and shared by the benchmarks of this process; its destructor removes the
// cache folders at exit.
Bench& bench() {
    static Bench b;
    return b;
}

void loadOnce(engine::AssetSystem& system, benchmark::State& state, const std::string& key = "Level_1") {
    auto load = system.load(key, engine::AssetType::Template);
    system.wait(load);
    // A level has an upper and a lower picture, so a load with any other number of sprites would
    // time the wrong work and counts as failed.
    if (!load.succeeded() || load.result()->sprites.size() != 2) {
        state.SkipWithError(("load failed: " + load.error()).c_str());
    }
    load.release();
}

void BM_LevelTemplateWarmCache(benchmark::State& state) {
    auto& b = bench();
    auto system = b.system(b.folder / "warm");
    // Fetches the level before the loop, which keeps the HTTP transfer out of the warm timings.
    auto download = system->downloadDependencies({"Level_1"});
    system->wait(download);
    for (auto _ : state) {
        loadOnce(*system, state);
    }
}
BENCHMARK(BM_LevelTemplateWarmCache)->Unit(benchmark::kMillisecond);

void BM_LevelTemplateColdCacheLoopbackHttp(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        // Emptying the cache and initialising a new system happen off the clock; only the load is
        // timed.
        state.PauseTiming();
        fs::remove_all(b.folder / "cold");
        auto system = b.system(b.folder / "cold");
        state.ResumeTiming();
        loadOnce(*system, state);
        state.PauseTiming();
        // Destroyed while the clock is stopped. Left to the end of the scope, the teardown would
        // run after ResumeTiming and be counted.
        system.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelTemplateColdCacheLoopbackHttp)->Unit(benchmark::kMillisecond);

// A level of the pack this build made, read in place through its file URL.
void BM_BuiltPackLevelTemplateFileUrl(benchmark::State& state) {
    auto& b = bench();
    engine::AssetSystem system(b.folder / "built");
    system.setContentAddress(engine::defaultContentBase() + "/Difference/0.1.0/Google");
    auto init = system.initialize();
    system.wait(init);
    if (!init.succeeded()) {
        state.SkipWithError(("no built pack: " + init.error()).c_str());
        return;
    }
    for (auto _ : state) {
        loadOnce(system, state, "ClickArea_Stage_1");
    }
}
BENCHMARK(BM_BuiltPackLevelTemplateFileUrl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
