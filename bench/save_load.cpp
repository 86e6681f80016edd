// Save and load of a long-time player's record tree: 36 months of daily records, 40
// postcards of 16 pieces and 10 towers of 30 floors, on the local disk.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/JsonConversion.h"
#include "game/data/DataManager.h"
#include "game/data/UserFileData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace VantyrGame;

ActivityCFGDataAsset towerTable(int towers, int floors) {
    ActivityCFGDataAsset table;
    for (int t = 0; t < towers; ++t) {
        for (int f = 0; f < floors; ++f) {
            const std::string id = std::to_string(1000 + t * 100 + f);
            table.towerItemInfos.emplace_back(id, f % 3 == 2 ? "clip" : "", "0,1", std::to_string(t));
        }
    }
    return table;
}

void fillLongTimePlayer(DataManager& manager) {
    const auto& tree = manager.GetData();
    for (int m = 0; m < 36; ++m) {
        const auto month = tree->GetGameMouthInfo(2024 + m / 12, 1 + m % 12);
        for (const auto& day : month->mouthLevelData) {
            day->finishCount = m % 4;
            day->GetNowDayGameLevel()->ChangeDailyChallangeProgress(0.5f);
        }
    }
    const auto activities = tree->GetActivityDataAsset();
    for (int c = 0; c < 40; ++c) {
        const auto card = activities->GetCardData(c);
        card->GetActivityProgress(16);
        card->isLock = false;
    }
    const ActivityCFGDataAsset table = towerTable(10, 30);
    for (int t = 0; t < 10; ++t) {
        ActivityOpenInfoCFG info;
        info.activityIndex = t;
        info.activityType = ActivityType::Tower;
        for (int f = 0; f < 30; ++f) {
            info.towerActivityItemID.push_back(std::to_string(1000 + t * 100 + f));
        }
        activities->GetTowerData(info, table)->towers[0]->finishCount = 2;
    }
}

// The store and the preferences live in a fresh folder beside the benchmark's working folder,
// or in memory (/dev/shm) to tell the disk's share of a save from the program's.
struct BenchFolder {
    std::filesystem::path dir;
    explicit BenchFolder(bool inMemory = false)
        : dir((inMemory && std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::current_path()) /
              ("bench_save_load_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        engine::paths::setDataFolder(dir);
        engine::log::setStderrMuted(true);
        UserFileData::GetInstance()->ReInit();
    }
    ~BenchFolder() {
        UserFileData::GetInstance()->DeleteFile();
        std::filesystem::remove_all(dir);
    }
};

void BM_TreeToJson(benchmark::State& state) {
    BenchFolder folder;
    DataManager manager;
    fillLongTimePlayer(manager);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = manager.GetAllDataJson();
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TreeToJson)->Unit(benchmark::kMillisecond);

void BM_JsonToTree(benchmark::State& state) {
    BenchFolder folder;
    DataManager manager;
    fillLongTimePlayer(manager);
    const std::string json = manager.GetAllDataJson();
    for (auto _ : state) {
        auto tree = JsonConversion::JsonToClass<GameAllDataAsset>(json);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_JsonToTree)->Unit(benchmark::kMillisecond);

// What the pause signal costs: tree to JSON, write, flush to disk, read back, verify, rename.
// Argument 0 saves to the disk, 1 to memory, where flushing costs nothing.
void BM_Save(benchmark::State& state) {
    BenchFolder folder(state.range(0) == 1);
    state.SetLabel(state.range(0) == 1 ? "memory" : "disk");
    DataManager manager;
    fillLongTimePlayer(manager);
    for (auto _ : state) {
        manager.Save();
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.dir / UserFileData::fileName));
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What start-up costs: a new store reads and parses the file, then the tree is read from JSON.
void BM_Load(benchmark::State& state) {
    BenchFolder folder;
    {
        DataManager manager;
        fillLongTimePlayer(manager);
        manager.Save();
    }
    for (auto _ : state) {
        UserFileData::GetInstance()->ReInit();
        DataManager manager;
        manager.Init();
        benchmark::DoNotOptimize(manager.GetData().get());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
