#pragma once

#include "engine/app/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace VantyrGame {
class GameProgram;
}

namespace benchsupport {

/// The game as the executable runs it, headless, for the screen benchmarks: the content pack the
/// build made (tables, texts, templates, art) read through its file address, a returning player
/// (the tutorial behind them) on a new data folder, the test clock (by default at 2026-03-15
/// 10:00, inside a tower event) and the English texts. Its frames are the application's own: script input,
/// the frame step, the debug overlay, and drawing offscreen at 1080 x 1920 when something changed. One per
/// process, made on first use and kept to the end; main thread.
class GameScreens {
public:
    /// The running game settled on its home page, its clock started at `now` (local time, as
    /// the executable's --now takes it) by the first call of the process; none, after the
    /// reason on stderr, when it cannot start or does not get there.
    static GameScreens* start(std::string_view now = "2026-03-15T10:00:00");

    /// Runs an input script of the harness (engine/app/README.md: tap-node, wait-node,
    /// wait ...) from where the game stands; false after the problem on stderr.
    bool go(std::string_view script);

    /// Lets the screen settle: `seconds` of frames.
    void settle(double seconds);

    /// One frame of the game.
    void frame() { app_->frame(); }

    engine::Application& app() { return *app_; }

    /// Closes the game, then removes its data folder.
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

private:
    GameScreens() = default;

    std::filesystem::path data_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<VantyrGame::GameProgram> program_;
};

/// How a measured frame treats the picture.
enum class Picture {
    AsTheGameDraws, ///< drawn only when something changed, as in the game
    Redrawn,        ///< drawn in full every frame, as while the whole screen animates
};

/// Runs the benchmark's iterations as frames of `game` from where it stands, each after
/// `beforeFrame` (when given: what the player or the screen does in it), and reports the share
/// of them that drew ("drawn", 0..1). Skips with an error when `game` is none.
void measureFrames(benchmark::State& state, GameScreens* game, Picture picture,
                   const std::function<void()>& beforeFrame = {});

/// Brings `game` to a screen by `script` (GameScreens::go); false, with the benchmark skipped
/// with an error, when the game is none or the script fails. Benchmarks that walk the game
/// run a fixed number of iterations, so each walks once.
bool reach(benchmark::State& state, GameScreens* game, std::string_view script);

} // namespace benchsupport
