/*
 * Runs the real game headless inside a benchmark process and times its frames. The first start
 * prepares a private data folder, a save and a clock, then brings the application and the game
 * program up to the home page. Later calls share that one game, so whatever a benchmark does to
 * the screen is still there for the next. Scripts move the game between screens, and measureFrames
 * then steps it one frame per iteration.
 */
#include "GameScreens.h"

#include "engine/platform/Paths.h"
#include "engine/scene/VisualRevision.h"
#include "game/core/TimeHelper.h"
#include "game/shell/GameProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace benchsupport {
namespace {

namespace fs = std::filesystem;

// The build's own folders beside the benchmark (<build>/bench): the built-in resources.
fs::path buildFolder() {
    // The error code keeps a failed read from throwing; the path is then empty.
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

} // namespace

// The static is set up by the first call alone: a later call's now is ignored, and a failed start
// stays null for the whole process.
GameScreens* GameScreens::start(std::string_view now) {
    // Kept to the end of the process, so the game closes as the executable's does.
    static const std::unique_ptr<GameScreens> game = [now]() -> std::unique_ptr<GameScreens> {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (const char* resources = std::getenv("DIFF_RESOURCES"); !resources || !*resources) {
            engine::paths::setBuiltinFolder(buildFolder() / "app" / "resources");
        }
        const fs::path data = fs::temp_directory_path() / ("diff-bench-screens-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        std::unique_ptr<GameScreens> screens(new GameScreens);
        screens->data_ = data; // removed with it, whatever way the start ends
        std::error_code ec;
        // The save has to be in place before the application starts on this folder.
        fs::copy_file(DIFF_BENCH_SAVE, data / "userdatar.dat", ec);
        if (ec) {
            std::cerr << "the returning player's save cannot be copied: " << ec.message() << "\n";
            return nullptr;
        }
        // Before anything reads a date: the daily ids and the activity countdowns start here.
        const auto start = VantyrGame::TimeHelper::ParseLocalDateTime(now);
        if (!start) {
            std::cerr << "not a local date and time: " << now << "\n";
            return nullptr;
        }
        VantyrGame::TimeHelper::StartClockAt(*start);

        engine::AppOptions options;
        options.headless = true;
        options.dataDir = data.string();
        options.culture = "en";
        screens->app_ = std::make_unique<engine::Application>(options);
        if (!screens->app_->start()) {
            std::cerr << "the game cannot start headless\n";
            return nullptr;
        }
        screens->program_ = VantyrGame::GameProgram::install(*screens->app_, "");
        // The program is tested first because go needs a running game; a null return here still
        // cleans up through the destructor.
        if (!screens->program_ || !screens->go("wait-node Game/Layer0/MainWindow/obj_Main\n")) {
            std::cerr << "the game does not reach its home page\n";
            return nullptr;
        }
        screens->settle(2.0);
        return screens;
    }();
    return game.get();
}

// Undoes the start in reverse: the program was installed on the application, and the application
// uses the folder, so the folder goes last. After an early failure the pointers are still null and
// resetting them does nothing.
GameScreens::~GameScreens() {
    program_.reset();
    app_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
}

// An empty text from play means the script passed.
bool GameScreens::go(std::string_view script) {
    const std::string problem = app_->play(script, "benchmark");
    if (!problem.empty()) {
        std::cerr << problem << "\n";
        return false;
    }
    return true;
}

void GameScreens::settle(double seconds) {
    go("wait " + std::to_string(seconds) + "\n");
}

// On false the state is already marked as skipped, so the caller only has to return.
bool reach(benchmark::State& state, GameScreens* game, std::string_view script) {
    if (game == nullptr) {
        state.SkipWithError("the game did not start");
        return false;
    }
    if (!game->go(script)) {
        state.SkipWithError("the game did not reach the screen");
        return false;
    }
    return true;
}

// beforeFrame runs inside the timed loop, so its work counts towards the frame.
void measureFrames(benchmark::State& state, GameScreens* game, Picture picture,
                   const std::function<void()>& beforeFrame) {
    if (game == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::uint64_t drawnBefore = game->app().renderer().frame();
    for (auto _ : state) {
        if (beforeFrame) {
            beforeFrame();
        }
        // Marked anew before each frame, after the callback, so that even an unchanged scene is
        // drawn.
        if (picture == Picture::Redrawn) {
            engine::markVisualChange();
        }
        game->frame();
    }
    // The renderer's frame counter advances per iteration: 30 over 600 iterations gives 0.05.
    const auto drawn = static_cast<double>(game->app().renderer().frame() - drawnBefore);
    state.counters["drawn"] = drawn / static_cast<double>(state.iterations());
}

} // namespace benchsupport
