/*
 * Starts the program, feeds SDL events and script input into one frame step, and decides when to
 * draw and with which exit code to end. A successful start has to come first, because frames
 * refuse to run without a renderer and use the overlay that start creates. Within a frame, events
 * come before scripts, then the clock is measured, the game stepped and the picture drawn if due.
 * Window events, scripts and the frame limit end the run through one stored quit code, which the
 * next check in the frame sees. The last frame's time is kept for the scripts, which run before
 * the new time is known.
 */
#include "engine/app/Application.h"

#include "FrameLoop.h"
#include "Guarded.h"
#include "engine/app/FrameStep.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/audio/SilentAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/VisualRevision.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

using app_detail::guarded;

// Buttons other than right and middle, the side buttons included, count as Left.
PointerButton buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
        return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
        return PointerButton::Middle;
    default:
        return PointerButton::Left;
    }
}

} // namespace

// input_ refers to the process-wide Input, so the assignment in the body resets that shared object
// in place. The clock is shared too: a previous Application that ended in the background would
// leave it held, and this run would start with game time stopped.
Application::Application(AppOptions options) : options_(std::move(options)), input_(Input::current()) {
    input_ = Input{}; // nothing held over from an earlier run in the same process
    FrameClock::current().setHeld(false);
    registerUiComponents();
}

Application::~Application() = default;

bool Application::start() {
    // Has to precede the lock below, which is taken on the data folder that these options set.
    applyAppOptions(options_);
#ifndef __EMSCRIPTEN__
    // One game per data folder: a second one waits a little for the first (which may be
    // quitting, saving) and otherwise does not start, rather than sweep the first one's
    // downloads as leftovers and write over its save. (The browser build keeps one writing tab
    // per origin by its own means.)
    folderLock_ = storage::FolderLock::acquire(paths::dataFolder(), 5.0);
    if (!folderLock_) {
        quitCode_ = 4;
        return false;
    }
#endif
    if (options_.headless) {
        // No device at all: SDL must not look for a display or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Both variables must be set before the renderer is opened, since SDL reads them when it
        // initialises its video and audio parts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        renderer_ = Renderer::openOffscreen();
        audio_ = std::make_unique<SilentAudio>();
    } else {
        renderer_ =
            Renderer::openWindow(WindowSettings{"Difference", options_.windowWidth, options_.windowHeight});
        audio_ = openMixerAudio();
        // Missing sound does not stop the start. The silent device keeps audio_ non-null, which
        // audio() relies on when it dereferences it.
        if (!audio_) {
            log::warning("playing without sound");
            audio_ = std::make_unique<SilentAudio>();
        }
    }
    if (!renderer_) {
        log::error("nothing to draw on: the game cannot start");
        quitCode_ = 3;
        return false;
    }
    const FontLibrary& fonts = renderer_->fonts();
    // Built only after the renderer check, because it borrows the renderer's SDL handle and font
    // files.
    gui_ = std::make_unique<DebugGui>(
        renderer_->sdl(), DebugGuiFonts{fonts.fileOf("body"), fonts.fileOf("bold"), fonts.fileOf("cjk")});
    console_.attach(*gui_);
    scene_.makeActive();

    if (!options_.script.empty()) {
        auto text = paths::readFile(options_.script);
        if (!text) {
            log::error("cannot read the script " + options_.script);
            quitCode_ = 2;
            return false;
        }
        // The whole script is parsed before the first frame, so a malformed line near its end
        // stops the start with code 2 instead of failing halfway through a run.
        ScriptParse parse = parseScript(*text, options_.script);
        if (!parse.ok()) {
            for (const auto& error : parse.errors) {
                log::error("script error: " + error);
            }
            quitCode_ = 2;
            return false;
        }
        script_ = std::make_unique<ScriptRunner>(std::move(parse.commands));
    }
    // Taken last, so that the time spent opening devices and reading the script does not count
    // into the first measured frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Ids count up from 1 and are not reused after a removal. The map is ordered by id, so hooks of
// one kind run in the order they were added.
int Application::addHook(HookKind kind, Hook hook) {
    hooks_.emplace(nextHookId_, std::make_pair(kind, std::move(hook)));
    return nextHookId_++;
}

void Application::removeHook(int id) {
    hooks_.erase(id);
}

// Because the copies are taken before the first call, a hook removed by an earlier one still runs
// this time, and a hook added meanwhile waits for the next signal.
void Application::callHooks(HookKind kind) {
    // A hook may add or remove hooks: call a snapshot.
    std::vector<Hook> due;
    for (const auto& [id, entry] : hooks_) {
        if (entry.first == kind) {
            due.push_back(entry.second);
        }
    }
    for (auto& hook : due) {
        guarded("a lifecycle hook", hook);
    }
}

// Minimising can bring both a minimise and a focus-lost event; the flag lets only the first
// through. Flag and clock change before the hooks run, so a hook sees the new state and a nested
// call does nothing.
void Application::enterBackground() {
    if (!background_) {
        background_ = true;
        // Away from the game no game time passes, on every platform: a phone stops the frames,
        // a desktop window that lost focus keeps running them.
        FrameClock::current().setHeld(true);
        log::info("app: background");
        callHooks(HookKind::Background);
    }
}

void Application::enterForeground() {
    if (background_) {
        background_ = false;
        FrameClock::current().setHeld(false);
        log::info("app: foreground");
        callHooks(HookKind::Foreground);
    }
}

// With a failed script's 1 already stored, a window close that asks for 0 leaves the exit code at
// 1.
void Application::requestQuit(int exitCode) {
    if (!quitCode_) {
        quitCode_ = exitCode;
    }
}

// Gives -1 for an unknown finger unless it may allocate. Example: two fingers hold 0 and 1; the
// first lifts, and the next finger down gets 0 while the other keeps 1.
int Application::fingerSlot(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    // The lowest free id, so fingers read 0, 1, ... as on a phone.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [slot](const auto& entry) { return entry.second == slot; })) {
        ++slot;
    }
    fingers_[finger] = slot;
    return slot;
}

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        requestQuit(0);
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        return;
    case SDL_WINDOWEVENT:
        // Shown, exposed, resized or restored: the window's picture may be gone or scaled.
        canvasStale_ = true;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        default:
            break;
        }
        return;
    default:
        break;
    }
    // Quit, lifecycle and window events were handled above, so the overlay cannot swallow them.
    // What it takes from here on does not reach the game's input.
    if (gui_ && gui_->handleEvent(event)) {
        return;
    }
    // Mouse and finger positions arrive in canvas units: the renderer's logical size
    // makes SDL map them through the letterbox.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event, marked with this id. Without the test here
        // and in the two cases below, one finger would act as two pointers.
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            input_.setPinchModifier((SDL_GetModState() & KMOD_CTRL) != 0);
            input_.setPanModifier((SDL_GetModState() & KMOD_SHIFT) != 0);
            input_.pointerDown(kMousePointerId,
                               {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                               false, buttonOf(event.button.button));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            input_.pointerUp(kMousePointerId,
                             {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                             buttonOf(event.button.button));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            input_.pointerMove(kMousePointerId,
                               {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        }
        break;
    case SDL_MOUSEWHEEL:
        input_.wheel(event.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Vec2 at = renderer_->touchToCanvas(event.tfinger.x, event.tfinger.y);
        // Only a press may claim a slot; a move or lift of a finger that has none is dropped
        // below.
        int slot = fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0) {
            break;
        }
        if (event.type == SDL_FINGERDOWN) {
            input_.pointerDown(slot, at, true);
        } else if (event.type == SDL_FINGERMOTION) {
            input_.pointerMove(slot, at);
        } else {
            input_.pointerUp(slot, at);
            // Freed only after the release was delivered under this slot; from now on a new finger
            // can take the number.
            fingers_.erase(event.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
}

void Application::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

double Application::measureFrame() {
    if (options_.headless) {
        return options_.fixedDt;
    }
    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Without vsync a frame would spin; hold the pace near 60 frames a second.
    constexpr double kMinFrame = 1.0 / 62.0;
    // Example: after 10 ms the remainder to 1/62 s is about 6.1 ms, cut to a 6 ms delay. The time
    // is then read again, so dt includes the delay as it really was.
    if (dt < kMinFrame && !app_detail::hostPacesFrames()) {
        SDL_Delay(static_cast<Uint32>((kMinFrame - dt) * 1000.0));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    lastCounter_ = now;
    return dt;
}

bool Application::drawDue() const {
    // The overlay is drawn from scratch each frame: while it shows, and once more to take it
    // away, every frame draws.
    return canvasStale_ || visualRevision() != drawnRevision_ || gui_->visible() || overlayDrawn_;
}

void Application::draw() {
    // Taken first: a change made while drawing (there should be none) is drawn next frame.
    drawnRevision_ = visualRevision();
    // Cleared before drawing starts, so a request to redraw that arrives meanwhile survives for
    // the next frame.
    canvasStale_ = false;
    overlayDrawn_ = gui_->visible();
    renderer_->beginFrame(backgroundColor_, sceneCoversCanvas(*renderer_, scene_));
    // Guarded apart from the overlay, so an exception in the scene's drawing does not keep the
    // overlay from being rendered.
    guarded("drawing", [&] { drawScene(*renderer_, scene_); });
    guarded("the debug overlay", [&] { gui_->render(); });
}

bool Application::frame() {
    if (quitting() || !renderer_) {
        return false;
    }
    input_.beginFrame();
    pollEvents();
    if (script_) {
        guarded("the script", [&] { script_->beginFrame(lastDt_, *this); });
        // Tested before finished(), which also holds for a failed script; the other order would
        // end a failed run with 0.
        if (script_->failed()) {
            log::error("script " + options_.script + ": " + script_->failure());
            requestQuit(1);
        } else if (script_->finished()) {
            log::info("script " + options_.script + " ran to its end");
            requestQuit(0);
        }
    }
    // A failure here does not quit the run; play() reads it from the runner and returns it as
    // text.
    if (played_) {
        guarded("the script", [&] { played_->beginFrame(lastDt_, *this); });
    }
    // A quit asked for by an event or script ends here: this frame is not stepped, drawn or
    // counted.
    if (quitting()) {
        return false;
    }
    double dt = measureFrame();
    FrameClock& clock = FrameClock::current();
    stepFrame(dt, clock, scene_, input_, pointers_);
    guarded("the debug overlay", [&] { gui_->update(static_cast<float>(clock.unscaledDelta())); });
    if (drawDue()) {
        draw();
        renderer_->endFrame();
    }
    // The clock's own delta rather than the measured dt, so script waits count the time the clock
    // reported.
    lastDt_ = clock.unscaledDelta();
    ++frames_;
    // With a limit of 3, the third frame runs in full and still gives true; the next call gives
    // false.
    if (options_.frames > 0 && frames_ >= static_cast<std::uint64_t>(options_.frames)) {
        if (script_ && !script_->finished()) {
            log::error("script " + options_.script + ": --frames " + std::to_string(options_.frames) +
                       " ended the run at line " + std::to_string(script_->currentLine()) +
                       " before the script's end");
            requestQuit(1);
        } else {
            requestQuit(0);
        }
    }
    return true;
}

std::string Application::play(std::string_view text, const std::string& name) {
    ScriptParse parse = parseScript(text, name);
    if (!parse.ok()) {
        std::string problems = "script " + name + " does not parse:";
        for (const auto& error : parse.errors) {
            problems += " " + error;
        }
        return problems;
    }
    ScriptRunner runner(std::move(parse.commands));
    played_ = &runner;
    // finished() is asked first, so an empty script runs no frame and no extra one follows the
    // frame in which the script ends.
    while (!runner.finished() && frame()) {
    }
    played_ = nullptr;
    if (runner.failed()) {
        return "script " + name + ": " + runner.failure();
    }
    if (!runner.finished()) {
        return "script " + name + ": the run ended at line " + std::to_string(runner.currentLine());
    }
    return {};
}

bool Application::screenshot(const std::filesystem::path& file) {
    if (!renderer_) {
        return false;
    }
    if (!renderer_->offscreen()) {
        // A presented back buffer cannot be read back: draw the frame once more.
        draw();
    }
    return renderer_->savePng(file);
}

bool Application::scriptDump(const std::filesystem::path& file) {
    return writeSceneDump(scene_, file);
}

int Application::run() {
    // The ending is handed over as a callback because in a browser this call does not return, so
    // code placed after it would not run there.
    return app_detail::runFrames(*this, [this] { return finishRun(); });
}

// Both files are written before the quit hooks, so they show the scene as the run left it. They
// are attempted after a failed run too, but a write failure changes the code only from 0: a
// script's 1 stays 1.
int Application::finishRun() {
    int code = exitCode();
    if (renderer_ && !options_.screenshot.empty() && !screenshot(options_.screenshot) && code == 0) {
        code = 3;
    }
    if (!options_.dump.empty() && !writeSceneDump(scene_, options_.dump) && code == 0) {
        code = 3;
    }
    if (!quitHooksCalled_) {
        quitHooksCalled_ = true;
        callHooks(HookKind::Quit);
    }
    return code;
}

} // namespace engine
