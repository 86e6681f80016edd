#pragma once

#include "engine/app/Script.h"
#include "engine/scene/Math.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;
class Scene;

/// What a running script acts on. Implemented by the frame loop (and by tests).
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Input& scriptInput() = 0;
    virtual Scene& scriptScene() = 0;
    virtual void scriptBackground() = 0;
    virtual void scriptForeground() = 0;
    /// Writes a PNG of the current frame; false when it cannot.
    virtual bool scriptScreenshot(const std::filesystem::path& file) = 0;
    /// Writes the scene dump; false when it cannot.
    virtual bool scriptDump(const std::filesystem::path& file) = 0;
    /// The canvas rect of the debug overlay's item of that label as the last frame drew it;
    /// none when it was not drawn or there is no overlay.
    virtual std::optional<Rect> scriptGuiItem(const std::string& /*label*/) { return std::nullopt; }
    /// Moves the debug overlay's pointer to `at`, holding or lifting its button.
    virtual void scriptGuiPointer(Vec2 /*at*/, bool /*down*/) {}
    /// Types into the debug overlay's focused field; false when there is no overlay.
    virtual bool scriptGuiType(const std::string& /*text*/) { return false; }
};

/// Plays a parsed input script frame by frame. At the start of each frame it goes on with
/// the gesture or wait in progress, or runs commands until one takes frames:
/// press/move/release take 1 frame, tap 2 (press, then release at the same point a frame
/// later; tap-gui likewise, on the debug overlay's pointer), drag and pinch
/// 2 + max(1, round(SECONDS / dt)) (press, moves, release), frames N
/// takes N, wait SECONDS lets frames pass until SECONDS of frame time have run. Scripted
/// pointers are touches: fingers 0..9, pinch uses fingers 0 and 1. Expectations and the
/// screenshot and dump see the scene as the previous frame left it. Main thread.
class ScriptRunner {
public:
    /// Seconds of real time from any fixed start; only wait-node's give-up reads it.
    using RealClock = std::function<double()>;

    /// `realClock` defaults to the steady clock; tests pass their own.
    explicit ScriptRunner(std::vector<ScriptCommand> commands, RealClock realClock = {});

    /// Called before the frame's input is dispatched; `lastDt` is the frame time of the
    /// frame that just ran (0 before the first).
    void beginFrame(double lastDt, ScriptHost& host);

    /// True once every command ran, `quit` ran or a command failed.
    bool finished() const { return next_ >= commands_.size() && stepCount_ == 0 && waitRemaining_ <= 0; }
    bool quitRequested() const { return quit_; }
    bool failed() const { return !failure_.empty(); }
    /// "line N: <command>: <problem>" of the failure, empty when none.
    const std::string& failure() const { return failure_; }
    /// The line of the command running or last run (0 before the first).
    int currentLine() const { return line_; }

private:
    /// What each coming frame of a command does; `step` counts from 1.
    using Step = std::function<void(ScriptHost&, long step)>;
    /// Runs one command; true when the next command may run in the same frame.
    bool execute(const ScriptCommand& command, ScriptHost& host, double dt);
    void fail(const ScriptCommand& command, const std::string& problem);
    void setSteps(long count, Step step);
    void clearSteps();
    void gesture(ScriptHost& host, std::vector<int> fingers, std::vector<Vec2> from, std::vector<Vec2> to,
                 double seconds, double dt);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    Step step_;          ///< run at the start of each of the command's coming frames
    long stepCount_ = 0; ///< the coming frames the command takes in all; 0 once they are over
    long stepsDone_ = 0;
    double waitRemaining_ = 0;
    double waitNodeElapsed_ = 0;    ///< game time spent on the current wait-node line
    double waitNodeRealStart_ = -1; ///< real time at the line's first look; -1 while none runs
    RealClock realClock_;
    double lastDt_ = 1.0 / 60.0;
    bool quit_ = false;
    std::string failure_;
    int line_ = 0;
};

} // namespace engine
