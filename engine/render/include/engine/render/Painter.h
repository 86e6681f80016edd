#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

/// An 8-bit straight-alpha colour as the renderer hands it to SDL.
struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Which part of an image is shown: all of it, or a share along an axis or around the centre.
enum class FillMode { None, Horizontal, Vertical, Radial };

/// A rectangle on the canvas, turned by `rotation` degrees (clockwise on screen) about
/// the canvas point (pivotX, pivotY).
struct CanvasQuad {
    float x = 0, y = 0, width = 0, height = 0;
    float rotation = 0;
    float pivotX = 0, pivotY = 0;
};

/// Everything one image draw needs, already resolved from the scene.
struct ImageDraw {
    SDL_Texture* texture = nullptr; ///< none draws a flat colour
    int textureWidth = 0, textureHeight = 0;
    bool textureOpaque = false; ///< every texel fully opaque: lets opaque draws skip blending
    CanvasQuad quad;
    Rgba color;
    FillMode fill = FillMode::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool sliced = false;
    float slice[4] = {0, 0, 0, 0}; ///< left, top, right, bottom borders in texture px
    float sliceScale = 1.0f;       ///< canvas px per texture px of the borders
};

/// Draws images onto an SDL renderer in canvas coordinates. Borrows the renderer; main thread only.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Draws an image: tinted, nine-sliced or filled as it asks; nothing when fully transparent.
    void draw(const ImageDraw& image);

    /// Copies a texture (a rendered text) into a quad, tinted by `color`.
    void copy(SDL_Texture* texture, int textureWidth, int textureHeight, const CanvasQuad& quad, Rgba color);

private:
    struct Piece {
        SDL_FRect src;
        SDL_FRect dst;
    };
    void drawPiece(const ImageDraw& image, const Piece& piece);
    void drawRadial(const ImageDraw& image);
    void prepare(const ImageDraw& image);

    SDL_Renderer* renderer_;
};

} // namespace engine
