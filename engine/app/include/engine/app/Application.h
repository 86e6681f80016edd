#pragma once

#include "engine/app/Options.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/LogConsole.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/FolderLock.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace engine {

/// The running program: owns the scene, the input, the renderer (window or offscreen),
/// the sound device, the debug overlay and the log console, and runs the frame loop.
/// Per frame: SDL events (window close quits, focus lost or minimised sends the
/// background signal, focus back the foreground one; mouse, touch and wheel go to the
/// input), the script's input, the clock (measured frame time in a window, the fixed
/// one headless), the main-thread queue, pointer dispatch, tasks, the scene's
/// behaviours, tweens, deferred destroys, the debug overlay's panels, drawing. A frame in
/// which nothing drawn changed (the visual revision, engine/scene/VisualRevision.h, stands
/// where the last drawing left it and the overlay is hidden) draws nothing: the window and
/// the offscreen canvas keep the last picture. One per process; main thread only.
class Application : private ScriptHost {
public:
    using Hook = std::function<void()>;

    explicit Application(AppOptions options);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Applies the options, opens drawing, sound and the overlay, reads the script;
    /// false (logged) when the program cannot run: then `exitCode()` says why.
    bool start();

    /// Runs frames until something asks to quit, then writes --screenshot and --dump, calls
    /// the quit hooks and gives the exit code: 0, 1 for a failed script, 3 when the
    /// screenshot or dump at exit cannot be written. In a browser the page's animation frames
    /// run them: there it does not return (the page gets the exit code).
    int run();
    /// Runs one frame; false when the program is quitting instead.
    bool frame();
    /// Runs frames until the input script `text` (named `name` in messages) has run to its
    /// end, beside the run's own script: a benchmark's way through the game's screens. Gives
    /// the problem ("script NAME: line N: ...") when it does not parse, fails or the run quits
    /// first; empty when it ran.
    std::string play(std::string_view text, const std::string& name);
    /// Ends the run after the current frame with that exit code (the first request wins).
    void requestQuit(int exitCode = 0);
    bool quitting() const { return quitCode_.has_value(); }
    int exitCode() const { return quitCode_.value_or(0); }

    /// Lifecycle hooks, called on the main thread between frames; an exception in one is
    /// logged. Each gives an id for `removeHook`.
    int onBackground(Hook hook) { return addHook(HookKind::Background, std::move(hook)); }
    int onForeground(Hook hook) { return addHook(HookKind::Foreground, std::move(hook)); }
    /// Called once, before the program exits.
    int onQuit(Hook hook) { return addHook(HookKind::Quit, std::move(hook)); }
    void removeHook(int id);
    /// Sends the signals as the window does (once per change).
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    /// The canvas colour under the scene.
    void setBackgroundColor(Rgba color) {
        backgroundColor_ = color;
        canvasStale_ = true;
    }

    Scene& scene() { return scene_; }
    Input& input() { return input_; }
    PointerDispatcher& pointers() { return pointers_; }
    FrameClock& clock() { return FrameClock::current(); }
    Renderer& renderer() { return *renderer_; }
    AudioDevice& audio() { return *audio_; }
    DebugGui& debugGui() { return *gui_; }
    LogConsole& console() { return console_; }
    const AppOptions& options() const { return options_; }
    /// Frames run so far; `renderer().frame()` counts those that drew.
    std::uint64_t frames() const { return frames_; }

    /// Writes a PNG of the current frame (offscreen: the last drawn; in a window the frame
    /// is drawn again first); false (logged) on failure.
    bool screenshot(const std::filesystem::path& file);

private:
    enum class HookKind { Background, Foreground, Quit };
    int addHook(HookKind kind, Hook hook);
    void callHooks(HookKind kind);
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    int fingerSlot(SDL_FingerID finger, bool allocate);
    bool drawDue() const;
    void draw();
    double measureFrame();
    /// After the last frame: the screenshot and dump at exit, the quit hooks, the exit code.
    int finishRun();

    Input& scriptInput() override { return input_; }
    Scene& scriptScene() override { return scene_; }
    void scriptBackground() override { enterBackground(); }
    void scriptForeground() override { enterForeground(); }
    bool scriptScreenshot(const std::filesystem::path& file) override { return screenshot(file); }
    bool scriptDump(const std::filesystem::path& file) override;
    std::optional<Rect> scriptGuiItem(const std::string& label) override { return gui_->itemRect(label); }
    void scriptGuiPointer(Vec2 at, bool down) override { gui_->pointer(at, down); }
    bool scriptGuiType(const std::string& text) override {
        gui_->typeText(text);
        return true;
    }

    // Declared so that the scene (whose behaviours may still play a sound or hold a
    // texture when destroyed) goes before the devices.
    AppOptions options_;
    LogConsole console_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<DebugGui> gui_;
    Scene scene_;
    Input& input_; ///< the process-wide one, so behaviours can read the frame's touches
    PointerDispatcher pointers_;
    std::unique_ptr<ScriptRunner> script_;
    ScriptRunner* played_ = nullptr; ///< the script `play` runs, while it runs
    std::map<int, std::pair<HookKind, Hook>> hooks_;
    std::map<SDL_FingerID, int> fingers_;
    int nextHookId_ = 1;
    std::optional<int> quitCode_;
    std::unique_ptr<storage::FolderLock> folderLock_;
    bool background_ = false;
    bool quitHooksCalled_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t drawnRevision_ = 0; ///< the visual revision the last drawing showed
    bool canvasStale_ = true;         ///< the picture must be drawn whatever the revision
    bool overlayDrawn_ = false;       ///< the last drawing showed the debug overlay
    std::uint64_t lastCounter_ = 0;
    double lastDt_ = 0;
    Rgba backgroundColor_{0xEA, 0xF6, 0xFF, 0xFF};
};

} // namespace engine
