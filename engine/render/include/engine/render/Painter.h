#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {
class ScaledCache;
struct TexelLayout;
} // namespace engine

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
    bool textureOpaque = false;          ///< every texel fully opaque: lets opaque draws skip blending
    const TexelLayout* layout = nullptr; ///< the texture's opaque and clear boxes; none: unknown
    CanvasQuad quad;
    Rgba color;
    FillMode fill = FillMode::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool sliced = false;
    float slice[4] = {0, 0, 0, 0}; ///< left, top, right, bottom borders in texture px
    float sliceScale = 1.0f;       ///< canvas px per texture px of the borders
};

/// What the last `flush` did with its queue.
struct FlushCounts {
    int drawn = 0;   ///< draws that reached SDL whole
    int trimmed = 0; ///< draws that reached SDL only through the boxes left uncovered
    int skipped = 0; ///< draws left out, covered by later opaque draws or off the canvas
    int boxed = 0;   ///< draws blended straight into the canvas from their texels
};

/// Draws images onto an SDL renderer in canvas coordinates. Draws are queued and reach the
/// canvas at `flush`, in order; on the software canvas the queue first drops the draws and
/// the parts of draws that later opaque draws paint over, and plain blits of pictures whose
/// texels are at hand are blended straight into the canvas (opaque boxes copied, clear ones
/// skipped), so the picture is the same with less work. Borrows the renderer; main thread only.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Draws steady scaled parts from pre-scaled copies (the software canvas); none: never.
    void setScaledCache(ScaledCache* scaled) { scaled_ = scaled; }

    /// Lets `flush` leave out what later opaque draws cover and blend pictures with a texel
    /// layout straight into the canvas. Only for a canvas whose pixels map one to one to
    /// canvas coordinates (the software canvas), where both give the very same pixels.
    void setSoftwareShortcuts(bool on) { shortcuts_ = on; }

    /// The surface the software renderer draws into, which texel layouts are blitted onto
    /// directly; borrowed, it must outlive the painter. None: layouts are not used.
    void setCanvas(SDL_Surface* canvas) { canvas_ = canvas; }

    /// Clips the draws queued after it to a rectangle of canvas pixels; none: no clip.
    void setClip(const SDL_Rect* clip);

    /// Queues an image: tinted, nine-sliced or filled as it asks; nothing when fully transparent.
    void draw(const ImageDraw& image);

    /// Queues a texture (a rendered text) copied into a quad, tinted by `color`.
    void copy(SDL_Texture* texture, int textureWidth, int textureHeight, const CanvasQuad& quad, Rgba color,
              const TexelLayout* layout = nullptr);

    /// Draws the queued draws onto the canvas and empties the queue; the clip is lifted after.
    /// The queued textures must still live.
    void flush();

    /// What the last `flush` drew, trimmed and left out.
    const FlushCounts& lastFlush() const { return lastFlush_; }

private:
    struct Piece {
        SDL_FRect src;
        SDL_FRect dst;
    };
    /// How a queued draw reaches SDL.
    enum class Kind : std::uint8_t {
        Copy,      ///< texture part into a float rect
        CopyWhole, ///< whole texture into a pixel rect, one texel per pixel
        Fill,      ///< flat colour into a float rect
        Turned,    ///< texture part into a rect turned about a centre
        Geometry,  ///< triangles
    };
    /// A half-open box of canvas pixels.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Command {
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        const TexelLayout* layout = nullptr;
        Rgba color;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint centre{};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool clipped = false;
        SDL_Rect clip{};
        bool skipped = false;
        bool dividedBlend = false;        ///< blended as SDL's triangle path does, dividing by 255
        int firstPart = 0, partCount = 0; ///< the boxes it is drawn through; none: all of it
    };

    void drawPiece(const ImageDraw& image, const Piece& piece);
    void drawRadial(const ImageDraw& image);
    bool queueSteadyFan(const ImageDraw& image, Command& command);
    Command start(const ImageDraw& image) const;
    void cull();
    void run(const Command& command, const SDL_Rect* clip);
    /// True when `command` with a texel layout can be blended straight into the canvas.
    bool intoCanvas(const Command& command) const;
    bool runByLayout(const Command& command, const SDL_Rect* clip);
    Box reach(const Command& command) const;
    Box covers(const Command& command) const;
    bool exactInParts(const Command& command) const;

    SDL_Renderer* renderer_;
    ScaledCache* scaled_ = nullptr;
    bool shortcuts_ = false;
    SDL_Surface* canvas_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Box> parts_;
    std::vector<SDL_Vertex> fan_;
    std::vector<Box> occluders_, pending_, next_;
    FlushCounts lastFlush_;
};

} // namespace engine
