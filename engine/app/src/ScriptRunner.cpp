/*
 * Plays a parsed script against a ScriptHost, with beginFrame called once per frame. A frame first
 * serves what an earlier command left running, either the next step of a multi-frame action or the
 * rest of a wait, and then executes commands until one of them ends the frame. next_ marks the
 * command to come; a failure or quit moves it to the end, so nothing further starts. Gestures and
 * taps are spread over frames as steps, so the application sees press, moves and release in
 * separate frames.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/NodePattern.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16 instead of 0, which would
// otherwise cost the wait an extra frame.
constexpr double kTimeEpsilon = 1e-9;
// How long wait-node waits, in game time and in real time both: start-up work runs on worker
// threads and over the network in real time, so a slow machine (or a sanitizer build) needs more
// frames than a fast one, while a headless run whose frames draw nothing can pass 30 s of game
// time long before a download is back. Never forever.
constexpr double kWaitNodeSeconds = 30.0;

// Only differences between two readings mean anything; a steady clock does not jump when the
// system time is set.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

// An empty `realClock` is replaced by the steady clock; passing one lets a caller control the
// real-time half of wait-node's limit.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, RealClock realClock)
    : commands_(std::move(commands)),
      realClock_(realClock ? std::move(realClock) : RealClock(steadySeconds)) {}

// Ends the run: with next_ at the end and no steps or wait pending, later calls of beginFrame find
// nothing to do.
void ScriptRunner::fail(const ScriptCommand& command, const std::string& problem) {
    failure_ = "line " + std::to_string(command.line) + ": " + command.source + ": " + problem;
    next_ = commands_.size();
    clearSteps();
    waitRemaining_ = 0;
}

void ScriptRunner::beginFrame(double lastDt, ScriptHost& host) {
    // Keeps the last positive frame time, because gesture divides by it and a frame may report 0.
    if (lastDt > 0) {
        lastDt_ = lastDt;
    }
    // A step has the frame to itself: even after the last one, the next command starts a frame
    // later. Steps are numbered from 1.
    if (stepsDone_ < stepCount_) {
        ++stepsDone_;
        step_(host, stepsDone_);
        return;
    }
    clearSteps();
    if (waitRemaining_ > 0) {
        // "wait 1" at 0.5 s a frame: the frame that reads it sets 1, the next leaves 0.5 and
        // returns, the one after reaches 0 and goes straight on to the next command.
        waitRemaining_ -= lastDt;
        if (waitRemaining_ > kTimeEpsilon) {
            return;
        }
        waitRemaining_ = 0;
    }
    while (next_ < commands_.size() && !failed() && !quit_) {
        // next_ moves on before execute runs, since execute may change it: wait-node steps it
        // back, while fail and quit send it to the end.
        const ScriptCommand& command = commands_[next_++];
        line_ = command.line;
        if (!execute(command, host, lastDt_)) {
            return;
        }
    }
}

// Called from execute, so step 1 runs on the following frame.
void ScriptRunner::setSteps(long count, Step step) {
    step_ = std::move(step);
    stepCount_ = count;
    stepsDone_ = 0;
}

void ScriptRunner::clearSteps() {
    step_ = nullptr;
    stepCount_ = 0;
    stepsDone_ = 0;
}

void ScriptRunner::gesture(ScriptHost& host, std::vector<int> fingers, std::vector<Vec2> from,
                           std::vector<Vec2> to, double seconds, double dt) {
    // `fingers`, `from` and `to` run in parallel and must have equal lengths. The fingers go down
    // at once, in the current frame.
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        host.scriptInput().pointerDown(fingers[i], from[i], true);
    }
    // The moves are made one frame at a time as they come: a long gesture costs no memory.
    const long moves = std::max(1L, std::lround(seconds / dt));
    // For 1 s at 0.25 s a frame, `moves` is 4: steps 1 to 4 move to t = 0.25, 0.5, 0.75 and 1, and
    // step 5 lifts the fingers. A duration of 0 still makes one move, to the end point. The lambda
    // copies the vectors because it outlives this call.
    setSteps(moves + 1, [=](ScriptHost& h, long step) {
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            if (step <= moves) {
                const float t = static_cast<float>(static_cast<double>(step) / static_cast<double>(moves));
                h.scriptInput().pointerMove(fingers[i], lerp(from[i], to[i], t));
            } else {
                h.scriptInput().pointerUp(fingers[i], to[i]);
            }
        }
    });
}

// True lets the next command run in the same frame; false ends the frame, or the run after fail.
// The indices into `n` are not checked here: they rely on parseScript having stored every number
// that the operation requires.
bool ScriptRunner::execute(const ScriptCommand& command, ScriptHost& host, double dt) {
    const auto& n = command.numbers;
    auto point = [&](std::size_t i) { return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    switch (command.op) {
    case ScriptOp::Wait:
        waitRemaining_ = n[0];
        return waitRemaining_ <= kTimeEpsilon;
    case ScriptOp::Frames: {
        // The parser keeps the count within a long; the frames are counted, not stored.
        const auto frames = static_cast<long>(n[0]);
        // The current frame counts as the first. "frames 3" adds two empty steps, so the next
        // command runs three frames from now; "frames 1" adds none, and "frames 0" goes on at
        // once.
        if (frames > 1) {
            setSteps(frames - 1, [](ScriptHost&, long) {});
        }
        return frames == 0;
    }
    case ScriptOp::Tap:
    case ScriptOp::TapNode: {
        Vec2 at;
        if (command.op == ScriptOp::Tap) {
            at = point(0);
        } else {
            auto pattern = NodePattern::parse(command.pattern);
            if (!pattern) {
                fail(command, "malformed node pattern");
                return false;
            }
            auto found = pattern->find(host.scriptScene());
            if (found.empty()) {
                fail(command, "no active node matches '" + command.pattern + "'");
                return false;
            }
            // The first match in tree order, parents before children, unless the pattern's index
            // picked another. The point is fixed here, so the release lands there even if the node
            // moves meanwhile.
            at = found.front()->worldRect().center();
        }
        host.scriptInput().pointerDown(0, at, true);
        setSteps(1, [at](ScriptHost& h, long) { h.scriptInput().pointerUp(0, at); });
        return false;
    }
    case ScriptOp::Press:
        // The finger stays down across the following commands until a release names the same one.
        host.scriptInput().pointerDown(command.finger, point(0), true);
        return false;
    case ScriptOp::Move:
        host.scriptInput().pointerMove(command.finger, point(0));
        return false;
    case ScriptOp::Release:
        host.scriptInput().pointerUp(command.finger, point(0));
        return false;
    case ScriptOp::Drag:
        gesture(host, {0}, {point(0)}, {point(2)}, n[4], dt);
        return false;
    case ScriptOp::Pinch: {
        // The fingers lie on a horizontal line. Around x = 500, distances 100 and 300 take them
        // from 450 and 550 to 350 and 650.
        Vec2 centre = point(0);
        auto half = [](double d) { return Vec2{static_cast<float>(d / 2), 0.0f}; };
        gesture(host, {0, 1}, {centre - half(n[2]), centre + half(n[2])},
                {centre - half(n[3]), centre + half(n[3])}, n[4], dt);
        return false;
    }
    case ScriptOp::Background:
        host.scriptBackground();
        return true;
    case ScriptOp::Foreground:
        host.scriptForeground();
        return true;
    case ScriptOp::Screenshot:
        if (!host.scriptScreenshot(command.argument)) {
            fail(command, "the screenshot could not be written");
            return false;
        }
        return true;
    case ScriptOp::Dump:
        if (!host.scriptDump(command.argument)) {
            fail(command, "the scene dump could not be written");
            return false;
        }
        return true;
    case ScriptOp::ExpectNode:
    case ScriptOp::ExpectText: {
        auto pattern = NodePattern::parse(command.pattern);
        if (!pattern) {
            fail(command, "malformed node pattern");
            return false;
        }
        auto found = pattern->find(host.scriptScene());
        if (found.empty()) {
            fail(command, "no active node matches '" + command.pattern + "'");
            return false;
        }
        if (command.op == ScriptOp::ExpectNode) {
            return true;
        }
        std::string seen;
        // One node with exactly this text is enough. The others are collected in `seen` for the
        // failure message.
        for (Node* node : found) {
            const Text* text = node->get<Text>();
            if (text && text->text() == command.argument) {
                return true;
            }
            seen += (seen.empty() ? "" : ", ") +
                    (text ? "'" + text->text() + "'" : node->path() + " has no text");
        }
        fail(command, "expected '" + command.argument + "', found " + seen);
        return false;
    }
    case ScriptOp::ExpectNoNode: {
        auto pattern = NodePattern::parse(command.pattern);
        if (!pattern) {
            fail(command, "malformed node pattern");
            return false;
        }
        // find skips inactive nodes and everything below them, so a hidden match passes.
        if (auto found = pattern->find(host.scriptScene()); !found.empty()) {
            fail(command, "'" + found.front()->path() + "' is active, matching '" + command.pattern + "'");
            return false;
        }
        return true;
    }
    case ScriptOp::WaitNode: {
        auto pattern = NodePattern::parse(command.pattern);
        if (!pattern) {
            fail(command, "malformed node pattern");
            return false;
        }
        if (!pattern->find(host.scriptScene()).empty()) {
            // Reset both clocks, so that a later wait-node gets its full time.
            waitNodeElapsed_ = 0;
            waitNodeRealStart_ = -1;
            return true;
        }
        const double now = realClock_();
        // A negative start means that no wait is under way; the first failed look sets it.
        if (waitNodeRealStart_ < 0) {
            waitNodeRealStart_ = now;
        }
        waitNodeElapsed_ += dt;
        // Both limits must be passed: 40 s of game time run through in 2 s of real time keeps
        // waiting.
        if (waitNodeElapsed_ > kWaitNodeSeconds && now - waitNodeRealStart_ > kWaitNodeSeconds) {
            fail(command, "no active node matches '" + command.pattern + "' within 30 s");
            return false;
        }
        // Undoes the increment in beginFrame, so this same command is executed again.
        --next_; // look again on the next frame
        return false;
    }
    case ScriptOp::TapGui: {
        auto rect = host.scriptGuiItem(command.argument);
        if (!rect) {
            fail(command, "the debug overlay drew no item '" + command.argument + "'");
            return false;
        }
        Vec2 at = rect->center();
        // Pressed in this frame and released in the next, at the same point, as for a tap.
        host.scriptGuiPointer(at, true);
        setSteps(1, [at](ScriptHost& h, long) { h.scriptGuiPointer(at, false); });
        return false;
    }
    case ScriptOp::ExpectGui:
        if (!host.scriptGuiItem(command.argument)) {
            fail(command, "the debug overlay drew no item '" + command.argument + "'");
            return false;
        }
        return true;
    case ScriptOp::Type:
        if (!host.scriptGuiType(command.argument)) {
            fail(command, "there is no debug overlay to type into");
            return false;
        }
        return true;
    case ScriptOp::Mark:
        // Flushed at once: whoever reads the line times the run by its arrival.
        std::fputs((command.argument + "\n").c_str(), stdout);
        std::fflush(stdout);
        return true;
    case ScriptOp::Quit:
        // Returning false alone would only end this frame; these two keep later frames from
        // executing anything.
        quit_ = true;
        next_ = commands_.size();
        return false;
    }
    return true;
}

} // namespace engine
