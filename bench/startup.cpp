// Process start to the home page ready for taps: the game runs headless on a warm data folder
// (a player who has started before) until the main window's content is live, then quits. The
// script quits as soon as its check has passed, so each run is one whole start-up.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with the arguments; gives its exit code (-1 when it could not run).
int runGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void BM_StartupToHomePage(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / "diff-bench-startup";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "ready.script";
    // Six frames take the loading scene through its three steps (configuration, scene load,
    // activation) to the home page.
    std::ofstream(script) << "frames 6\nexpect-node Game/Layer0/MainWindow/obj_Main\nquit\n";
    const std::vector<std::string> args{
        DIFF_GAME_EXE, "--headless", "--data-dir", (folder / "data").string(), "--script", script.string()};
    if (runGame(args) != 0) { // the first start fills the save and the cache
        state.SkipWithError("the game did not reach the home page");
        return;
    }
    for (auto _ : state) {
        if (runGame(args) != 0) {
            state.SkipWithError("the game did not reach the home page");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartupToHomePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
