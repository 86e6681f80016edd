// Process start to the home page: the game runs headless on a warm data folder (a player who
// has started before) until the main window's content is live, then quits. Two figures from
// the same runs: exec to the first frame that drew the home page (the script's mark, read from
// the game's standard output as it arrives) and exec to exit (what the process costs in all,
// the work it goes on doing after the home page is up included). DIFF_BENCH_GAME names another
// build's executable to measure instead, so two builds compare in one run.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kMark = "home page drawn";

std::string gameExecutable() {
    const char* other = std::getenv("DIFF_BENCH_GAME");
    return other != nullptr && *other != '\0' ? other : DIFF_GAME_EXE;
}

struct Run {
    bool ok = false;
    double toHomePage = 0;       ///< seconds from exec to the mark
    double toExit = 0;           ///< seconds from exec to the exit
    double cpuAfterHomePage = 0; ///< CPU seconds the process spent after the mark, its exit included
};

double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ThreadTimes {
    double all = 0;  ///< seconds, every living thread
    double main = 0; ///< seconds, the main thread
};

ThreadTimes threadTimes(pid_t pid) {
    ThreadTimes times;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(tasks, ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) {
            times.all += ns / 1e9;
            if (task.path().filename() == std::to_string(pid)) {
                times.main = ns / 1e9;
            }
        }
    }
    return times;
}

// Runs the game with the arguments, its standard output read through a pipe for the mark;
// `onLine` hears of each line the game writes there, as it arrives, with the game's pid.
Run runGame(const std::vector<std::string>& args,
            const std::function<void(pid_t, const std::string&)>& onLine = {}) {
    Run run;
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string seen;
    bool marked = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        seen.append(buffer, static_cast<size_t>(got));
        for (auto end = seen.find('\n'); end != std::string::npos; end = seen.find('\n')) {
            const std::string line = seen.substr(0, end);
            seen.erase(0, end + 1);
            if (line == kMark && !marked) {
                run.toHomePage = std::chrono::duration<double>(Clock::now() - start).count();
                run.cpuAfterHomePage = -threadTimes(pid).all;
                marked = true;
            }
            if (onLine) {
                onLine(pid, line);
            }
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !marked) {
        return run;
    }
    run.toExit = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpuAfterHomePage += cpuSeconds(usage);
    run.ok = true;
    return run;
}

struct Folder {
    Folder() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        path = fs::temp_directory_path() / "diff-bench-startup";
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }

    // A script that marks the first frame of the home page, then runs on as `then` says.
    std::vector<std::string> args(const std::string& name, const std::string& then) const {
        const fs::path script = path / (name + ".script");
        // wait-node passes at the start of the frame after the one that first drew the main
        // window's content.
        std::ofstream(script) << "wait-node Game/Layer0/MainWindow/obj_Main\nmark " << kMark << "\n"
                              << then << "quit\n";
        return {gameExecutable(),         "--headless", "--data-dir",
                (path / "data").string(), "--script",   script.string()};
    }

    fs::path path;
};

// Exec to the first home-page frame and to exit, quitting as soon as the home page is up.
void BM_StartupToHomePage(benchmark::State& state) {
    Folder folder;
    const auto args = folder.args("ready", "");
    if (!runGame(args).ok) { // the first start fills the save and the cache
        state.SkipWithError("the game did not reach the home page");
        return;
    }
    double toExit = 0;
    double toHomePage = 0;
    double cpu = 0;
    for (auto _ : state) {
        const Run run = runGame(args);
        if (!run.ok) {
            state.SkipWithError("the game did not reach the home page");
            break;
        }
        state.SetIterationTime(run.toHomePage);
        toHomePage += run.toHomePage;
        toExit += run.toExit;
        cpu += run.cpuAfterHomePage;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["home_page_ms"] = n > 0 ? toHomePage * 1000 / n : 0;
    state.counters["exit_ms"] = n > 0 ? toExit * 1000 / n : 0;
    state.counters["cpu_after_home_page_ms"] = n > 0 ? cpu * 1000 / n : 0;
}
BENCHMARK(BM_StartupToHomePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The CPU the game spends besides its frames once the home page is up and nothing happens:
// between the first home-page frame and five seconds of idle home page later, the CPU of
// every thread but the main one (the frames' own CPU, the opening animation's included, is
// reported apart as main_thread_ms). Read from the kernel's per-thread run times
// (/proc/<pid>/task/<tid>/schedstat, in nanoseconds) at the two marks.
void BM_IdleAfterHomePage(benchmark::State& state) {
    Folder folder;
    const auto args = folder.args("idle", "wait 5\nmark idle done\n");
    if (!runGame(args).ok) { // the first start fills the save and the cache
        state.SkipWithError("the game did not reach the home page");
        return;
    }
    double background = 0;
    double mainThread = 0;
    for (auto _ : state) {
        ThreadTimes home;
        ThreadTimes done;
        const Run run = runGame(args, [&](pid_t pid, const std::string& line) {
            (line == kMark ? home : done) = threadTimes(pid);
        });
        if (!run.ok) {
            state.SkipWithError("the game did not reach the home page");
            break;
        }
        const double others = (done.all - done.main) - (home.all - home.main);
        state.SetIterationTime(others);
        background += others;
        mainThread += done.main - home.main;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["background_ms"] = n > 0 ? background * 1000 / n : 0;
    state.counters["main_thread_ms"] = n > 0 ? mainThread * 1000 / n : 0;
}
BENCHMARK(BM_IdleAfterHomePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
