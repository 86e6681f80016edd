/*
 * Opens SDL video, SDL_ttf and a renderer, either for a window or for an offscreen surface, and
 * runs the frame around the draws queued in the painter. Two factory functions do the setup and
 * return null on failure, having undone what they had started; the constructor then takes over the
 * finished handles. A null window_ marks the offscreen case, and later methods branch on it or on
 * target_. A frame runs from beginFrame through the queued draws to endFrame, which flushes the
 * painter before showing anything and then ages the caches.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Starts both libraries or neither: when SDL_ttf fails, video is shut down again, so a caller that
// gets false has nothing to clean up.
bool initVideoAndFonts() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("SDL video cannot start: ") + SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace

// Takes ownership of the handles; the destructor frees them and also balances initVideoAndFonts.
// Either window or target is null, depending on the factory.
Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target)
    : window_(window), renderer_(renderer), target_(target), fonts_(std::make_unique<FontLibrary>()),
      painter_(renderer), textures_(std::make_unique<TextureCache>(renderer)),
      texts_(std::make_unique<TextCache>(renderer, *fonts_)) {
    // The painter and both caches get a plain pointer to scaled_, which stays null when there is a
    // window.
    if (!window_) {
        scaled_ = std::make_unique<ScaledCache>(renderer);
        painter_.setScaledCache(scaled_.get());
        painter_.setSoftwareShortcuts(true);
        painter_.setCanvas(target_);
        textures_->setScaledCache(scaled_.get());
        texts_->setScaledCache(scaled_.get());
    }
}

Renderer::~Renderer() {
    // Textures and fonts go before the renderer and SDL_ttf that made them.
    texts_.reset();
    textures_.reset();
    // Goes after the text and texture caches, which hold plain pointers to it.
    scaled_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(renderer_);
    // The software renderer draws into this surface, so the surface must outlive it.
    if (target_) {
        SDL_FreeSurface(target_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Renderer> Renderer::openWindow(const WindowSettings& settings) {
    if (!initVideoAndFonts()) {
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log::error(std::string("the window cannot open: ") + SDL_GetError());
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log::warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log::error(std::string("no renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on draws use canvas units, and SDL scales and centres them in the window, leaving
    // bars where the shapes differ.
    SDL_RenderSetLogicalSize(renderer, kCanvasWidth, kCanvasHeight);
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr));
}

// Takes a position as fractions of the window or canvas. With a window 1200 wide, x = 0.25 becomes
// window position 300, which SDL then maps through the scaling and bars. A touch on a bar
// therefore gives a point outside the canvas.
Vec2 Renderer::touchToCanvas(float x, float y) const {
    if (!window_) {
        return {x * kCanvasWidth, y * kCanvasHeight};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    float canvasX = 0;
    float canvasY = 0;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(std::lround(x * static_cast<float>(width))),
                              static_cast<int>(std::lround(y * static_cast<float>(height))), &canvasX,
                              &canvasY);
    return {canvasX, canvasY};
}

std::unique_ptr<Renderer> Renderer::openOffscreen() {
    if (!initVideoAndFonts()) {
        return nullptr;
    }
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        log::error(std::string("the offscreen canvas cannot be made: ") + SDL_GetError());
        // Reached with a surface when only the renderer failed, and without one when the surface
        // itself did.
        if (target) {
            SDL_FreeSurface(target);
        }
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, target));
}

// With canvasCovered the caller promises to paint the whole canvas; offscreen, any pixel it misses
// keeps the last frame's colour.
void Renderer::beginFrame(Rgba background, bool canvasCovered) {
    if (window_) {
        // The clear reaches the whole output, bars included, while the fill below touches the
        // canvas alone.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (canvasCovered) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
    SDL_RenderFillRect(renderer_, &canvas);
}

void Renderer::endFrame() {
    painter_.flush();
    if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    // The count moves on before the caches see it, so whatever the ended frame drew is stamped one
    // below the number they receive.
    ++frame_;
    textures_->endFrame(frame_);
    texts_->endFrame(frame_);
    if (scaled_) {
        scaled_->endFrame(frame_);
    }
}

void Renderer::releaseUndrawn() {
    textures_->releaseUndrawn();
    texts_->releaseUndrawn();
    if (scaled_) {
        scaled_->releaseUndrawn();
    }
}

// Returns a new surface owned by the caller, or null on failure. Draws still queued in painter_
// are not flushed here and so do not show.
SurfacePtr Renderer::capture() const {
    if (target_) {
        SDL_RenderFlush(renderer_);
        return SurfacePtr(SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_ARGB8888, 0));
    }
    // The window's back buffer: read it whole without the logical scaling, then cut the
    // canvas out of the letterbox bars.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A size of zero is raised to one so that a surface can still be made.
    SurfacePtr whole(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, ow), std::max(1, oh), 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int read = whole ? SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, whole->pixels,
                                            whole->pitch)
                     : -1;
    // Restored before the result is checked, so a failed read does not leave later frames
    // unscaled.
    SDL_RenderSetLogicalSize(renderer_, kCanvasWidth, kCanvasHeight);
    if (read != 0) {
        log::error(std::string("cannot read the window's pixels: ") + SDL_GetError());
        return nullptr;
    }
    Letterbox box = fitCanvas(ow, oh);
    // Cut at output resolution: at a scale of 0.5 the picture is half the canvas size each way,
    // with fractions dropped.
    SDL_Rect area{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                  std::max(1, static_cast<int>(kCanvasWidth * box.scale)),
                  std::max(1, static_cast<int>(kCanvasHeight * box.scale))};
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out) {
        // Without this the blit would blend by alpha into the empty surface instead of copying the
        // pixels.
        SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole.get(), &area, out.get(), nullptr);
    }
    return out;
}

bool Renderer::savePng(const std::filesystem::path& file) const {
    SurfacePtr pixels = capture();
    if (!pixels) {
        return false;
    }
    // Keeps create_directories from throwing on a filesystem error; a folder that could not be
    // made shows up as a failed save below.
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (IMG_SavePNG(pixels.get(), file.c_str()) != 0) {
        log::error("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    log::info("screenshot written: " + file.string());
    return true;
}

} // namespace engine
