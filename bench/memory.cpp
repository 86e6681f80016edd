// Peak resident memory of the game itself, headless, from process start to exit: a player who
// has done the tutorial plays level 1 to the win window, or waits on the home page. The game
// runs as a child process and the kernel's high-water mark of its resident set (the child's
// ru_maxrss, the VmHWM of /proc/<pid>/status) is the figure, in MB. DIFF_BENCH_GAME names
// another build's executable to measure instead, so two builds compare in one run.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Level 1 from the home page: the five differences tapped, then the win window.
constexpr const char* kLevelOneToWin = R"(wait-node Game/Layer0/MainWindow/obj_Main
wait 0.6
tap-node Game/**/obj_LevelCard/obj_Start
wait-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker
wait 0.5
tap-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker
tap-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_1/btn_Clicker
tap-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_2/btn_Clicker
tap-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_3/btn_Clicker
tap-node Game/**/obj_DownPart/obj_AreaInfo/Clicker_4/btn_Clicker
wait 3.3
expect-text Game/**/GameSettlementWindow/**/txt_Level Level 1
quit
)";

// The home page, left alone for three seconds once it is up.
constexpr const char* kHomeIdle = R"(wait-node Game/Layer0/MainWindow/obj_Main
wait 3
quit
)";

std::string gameExecutable() {
    const char* other = std::getenv("DIFF_BENCH_GAME");
    return other != nullptr && *other != '\0' ? other : DIFF_GAME_EXE;
}

// Runs the game on a fresh data folder holding the save; gives its peak resident set in KB,
// or -1 when it did not run to a clean exit.
long peakOfRun(const fs::path& folder, const fs::path& script) {
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    fs::copy_file(DIFF_SAVE_DONE, folder / "data" / "userdatar.dat");
    const std::vector<std::string> args{gameExecutable(),           "--headless", "--data-dir",
                                        (folder / "data").string(), "--script",   script.string()};
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void BM_PeakResident(benchmark::State& state, const char* name, const char* scriptText) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / (std::string("diff-bench-memory-") + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "run.script";
    std::ofstream(script) << scriptText;
    long highest = 0;
    for (auto _ : state) {
        const long peak = peakOfRun(folder, script);
        if (peak < 0) {
            state.SkipWithError("the game run failed");
            break;
        }
        highest = std::max(highest, peak);
    }
    state.counters["peak_MB"] = static_cast<double>(highest) / 1024.0;
    fs::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_PeakResident, LevelOneToWin, "level1", kLevelOneToWin)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PeakResident, HomePageIdle, "home", kHomeIdle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
