#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/ScaledCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Math.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// How the desktop window opens.
struct WindowSettings {
    std::string title = "Difference";
    int width = 540;
    int height = 960;
};

/// Owns a surface pixel copy.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// One drawing backend: a resizable desktop window whose accelerated renderer scales the
/// canvas to the window with letterboxing, or an offscreen software renderer drawing
/// into a 1080 x 1920 ARGB8888 surface for headless runs. Owns SDL's window, renderer,
/// the texture and text caches and the fonts; SDL video must stay initialised while it
/// lives. Main thread only.
class Renderer {
public:
    /// Opens the window; logs and gives none when no display or renderer is available.
    static std::unique_ptr<Renderer> openWindow(const WindowSettings& settings);
    /// Makes the offscreen canvas; logs and gives none when SDL cannot.
    static std::unique_ptr<Renderer> openOffscreen();

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool offscreen() const { return window_ == nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }
    /// The desktop window; none offscreen.
    SDL_Window* window() const { return window_; }
    /// A touch point given as a fraction of the window (as SDL's finger events give it) in
    /// canvas px, through the letterbox bars: a window wider or taller than the canvas's
    /// shape has bars that are outside the canvas.
    Vec2 touchToCanvas(float x, float y) const;

    /// Starts a frame: bars black, the canvas filled with `background` unless the caller
    /// knows the frame's first drawing covers it opaquely (`canvasCovered`).
    void beginFrame(Rgba background, bool canvasCovered = false);
    /// Ends a frame: shows it in the window, ages the caches.
    void endFrame();
    /// Frees, at the end of the frame being drawn, the caches' textures and copies that frame
    /// does not draw (a window closed).
    void releaseUndrawn();
    /// Frames ended so far.
    std::uint64_t frame() const { return frame_; }

    /// Draws images in canvas coordinates.
    Painter& painter() { return painter_; }
    TextureCache& textures() { return *textures_; }
    TextCache& texts() { return *texts_; }
    FontLibrary& fonts() { return *fonts_; }

    /// A copy of what the frame drew on the canvas so far (offscreen: 1080 x 1920; window:
    /// the canvas area at window resolution, read before endFrame), ARGB8888; none when
    /// reading fails.
    SurfacePtr capture() const;
    /// Writes `capture()` as a PNG, creating missing folders; false (logged) on failure.
    bool savePng(const std::filesystem::path& file) const;

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<ScaledCache> scaled_; ///< offscreen only
    Painter painter_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
