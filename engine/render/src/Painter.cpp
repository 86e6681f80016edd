/*
 * Turns image draws in canvas coordinates into commands that flush() plays back in the order they
 * were queued. draw() cuts an image by its fill and nine-slice, then drawPiece() or drawRadial()
 * chooses how each part is drawn and appends a command. Commands refer to ranges of shared vertex
 * and index lists and hold plain pointers to textures and layouts, which must stay alive until the
 * flush. At playback run() first offers a command to runByLayout(), which writes texels straight
 * into the software canvas, and otherwise hands it to SDL.
 */
#include "engine/render/Painter.h"

#include "engine/render/ScaledCache.h"
#include "engine/render/TexelLayout.h"

#include "SoftBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds the edges rather than the size, so rects that share an edge still meet: x 10.4 with width
// 5.3 has edges 10 and 16, hence width 6. A sliver keeps at least one pixel.
SDL_Rect roundRect(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::lround(r.x));
    int y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w));
    int y1 = static_cast<int>(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Degrees, clockwise on screen because y points down: at 90 a point right of the pivot ends up
// below it.
SDL_FPoint rotateAbout(float x, float y, const CanvasQuad& quad) {
    if (quad.rotation == 0.0f) {
        return {x, y};
    }
    float rad = quad.rotation * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    float dx = x - quad.pivotX, dy = y - quad.pivotY;
    return {quad.pivotX + dx * c - dy * s, quad.pivotY + dx * s + dy * c};
}

SDL_Vertex vertex(const ImageDraw& image, float x, float y) {
    SDL_Vertex v{};
    v.position = rotateAbout(x, y, image.quad);
    v.color = SDL_Color{image.color.r, image.color.g, image.color.b, image.color.a};
    // Texture coordinates come from the unturned point, so the picture turns with its quad. They
    // run from 0 to 1 over the whole texture.
    v.tex_coord.x = image.quad.width > 0 ? (x - image.quad.x) / image.quad.width : 0.0f;
    v.tex_coord.y = image.quad.height > 0 ? (y - image.quad.y) / image.quad.height : 0.0f;
    return v;
}

// One axis of a nine-slice: the source and destination spans of the three bands.
struct Bands {
    // Four edges bound three bands: band i runs from entry i to entry i + 1.
    float src[4];
    float dst[4];
};

// Cuts a piece to the part of its destination inside `keep`, its source in proportion;
// false when nothing is left.
template <class Piece> bool cutTo(Piece& p, const SDL_FRect& keep) {
    const float left = std::max(p.dst.x, keep.x), top = std::max(p.dst.y, keep.y);
    const float right = std::min(p.dst.x + p.dst.w, keep.x + keep.w);
    const float bottom = std::min(p.dst.y + p.dst.h, keep.y + keep.h);
    if (right <= left || bottom <= top) {
        return false;
    }
    // Texels per canvas pixel. The overlap found above is wider than nothing, so neither divisor
    // is zero. A piece 40 px wide showing 20 texels, cut to its first 10 px, keeps 5 texels.
    const float sx = p.src.w / p.dst.w, sy = p.src.h / p.dst.h;
    p.src = {p.src.x + (left - p.dst.x) * sx, p.src.y + (top - p.dst.y) * sy, (right - left) * sx,
             (bottom - top) * sy};
    p.dst = {left, top, right - left, bottom - top};
    return true;
}

Bands bands(float srcSize, float lowBorder, float highBorder, float dstStart, float dstSize, float scale) {
    float low = lowBorder * scale, high = highBorder * scale;
    if (low + high > dstSize && low + high > 0) {
        // A rect smaller than its borders shrinks the borders, keeping their ratio.
        float k = dstSize / (low + high);
        low *= k;
        high *= k;
    }
    return Bands{{0, lowBorder, srcSize - highBorder, srcSize},
                 {dstStart, dstStart + low, dstStart + dstSize - high, dstStart + dstSize}};
}

} // namespace

Painter::Command Painter::start(const ImageDraw& image) const {
    // Blending can be skipped only when neither the tint nor the texture lets anything show
    // through.
    bool opaque = image.color.a == 255 && (!image.texture || image.textureOpaque);
    Command command;
    command.texture = image.texture;
    command.layout = image.layout;
    command.color = image.color;
    command.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    command.clipped = clipped_;
    // The clip is copied into the command, so a later setClip() affects only draws queued after
    // it.
    command.clip = clip_;
    return command;
}

// Null switches clipping off. The setting holds for the following draws until it is changed or
// flush() resets it.
void Painter::setClip(const SDL_Rect* clip) {
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : SDL_Rect{};
}

void Painter::draw(const ImageDraw& image) {
    const CanvasQuad& q = image.quad;
    if (image.color.a == 0 || q.width <= 0 || q.height <= 0) {
        return;
    }
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill != FillMode::None && amount <= 0.0f) {
        return;
    }
    auto tw = static_cast<float>(image.textureWidth), th = static_cast<float>(image.textureHeight);

    // The share of the quad a straight fill keeps; the whole quad without a straight fill.
    SDL_FRect keep{q.x, q.y, q.width, q.height};
    switch (image.fill) {
    case FillMode::Horizontal: {
        float w = q.width * amount;
        bool fromRight = image.fillOrigin == 1;
        // Without slices the source and destination are cut by the same share, so the picture is
        // uncovered rather than squeezed: a quarter of an 80 texel picture on a 200 px quad shows
        // 20 texels on 50 px.
        if (!image.sliced || !image.texture) {
            float sw = tw * amount;
            drawPiece(image, Piece{{fromRight ? tw - sw : 0, 0, sw, th},
                                   {fromRight ? q.x + q.width - w : q.x, q.y, w, q.height}});
            return;
        }
        keep = {fromRight ? q.x + q.width - w : q.x, q.y, w, q.height};
        break;
    }
    case FillMode::Vertical: {
        float h = q.height * amount;
        // A vertical fill grows upwards from the bottom edge unless the origin is 1.
        bool fromTop = image.fillOrigin == 1;
        if (!image.sliced || !image.texture) {
            float sh = th * amount;
            drawPiece(image, Piece{{0, fromTop ? 0 : th - sh, tw, sh},
                                   {q.x, fromTop ? q.y : q.y + q.height - h, q.width, h}});
            return;
        }
        keep = {q.x, fromTop ? q.y : q.y + q.height - h, q.width, h};
        break;
    }
    case FillMode::Radial:
        // A full circle covers the whole quad, so it takes the ordinary path below, slices
        // included. A partial one ignores slices and maps the whole texture onto the quad.
        if (amount >= 1.0f) {
            break;
        }
        drawRadial(image);
        return;
    case FillMode::None:
        break;
    }

    if (!image.sliced || !image.texture) {
        drawPiece(image, Piece{{0, 0, tw, th}, {q.x, q.y, q.width, q.height}});
        return;
    }
    // A filled nine-slice keeps its corners' shape: the slices are laid out over the whole
    // quad and cut where the fill ends, so a bar's rounded end stays round.
    Bands bx = bands(tw, image.slice[0], image.slice[2], q.x, q.width, image.sliceScale);
    Bands by = bands(th, image.slice[1], image.slice[3], q.y, q.height, image.sliceScale);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Piece p{{bx.src[col], by.src[row], bx.src[col + 1] - bx.src[col], by.src[row + 1] - by.src[row]},
                    {bx.dst[col], by.dst[row], bx.dst[col + 1] - bx.dst[col], by.dst[row + 1] - by.dst[row]}};
            // The size tests must come before cutTo(), which divides by the destination size and
            // then trims the piece in place. Bands without area, such as those of a zero border,
            // are dropped here.
            if (p.src.w > 0 && p.src.h > 0 && p.dst.w > 0 && p.dst.h > 0 && cutTo(p, keep)) {
                drawPiece(image, p);
            }
        }
    }
}

// An unturned piece becomes a copy or a plain fill, a turned picture an SDL rotated copy, and a
// turned plain colour two triangles.
void Painter::drawPiece(const ImageDraw& image, const Piece& piece) {
    const CanvasQuad& q = image.quad;
    Command command = start(image);
    if (q.rotation == 0.0f) {
        if (image.texture) {
            command.src = roundRect(piece.src);
            SDL_Rect dst = roundRect(piece.dst);
            // A part already at its destination size gains nothing from a scaled copy.
            if (scaled_ && (command.src.w != dst.w || command.src.h != dst.h)) {
                // A copy blended straight into the canvas keeps only its texels, one SDL
                // draws keeps only its texture.
                const bool texels = intoCanvas(command);
                // intoCanvas() decides here and again in runByLayout(). A copy kept as texels has
                // no SDL texture to fall back on, so both answers must agree. When the cache gives
                // nothing, as on the first frame a part is asked for, the ordinary scaled copy
                // below is queued.
                if (ScaledCache::Copy copy =
                        scaled_->get(image.texture, command.src, dst.w, dst.h,
                                     texels ? ScaledCache::Use::Texels : ScaledCache::Use::Texture);
                    copy.texture || copy.layout) {
                    command.kind = Kind::CopyWhole;
                    command.texture = copy.texture;
                    command.layout = copy.layout;
                    // The copy holds just this part, so its source starts at 0, 0 and no longer at
                    // the part's place in the texture.
                    command.src = SDL_Rect{0, 0, dst.w, dst.h};
                    command.dst = SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y),
                                            static_cast<float>(dst.w), static_cast<float>(dst.h)};
                    commands_.push_back(command);
                    return;
                }
            }
            command.kind = Kind::Copy;
        } else {
            command.kind = Kind::Fill;
        }
        command.dst = piece.dst;
        commands_.push_back(command);
        return;
    }
    if (image.texture) {
        command.kind = Kind::Turned;
        command.src = roundRect(piece.src);
        command.dst = piece.dst;
        command.angle = q.rotation;
        // SDL takes the centre relative to the destination's corner. Working it out per piece
        // makes all slices turn about the quad's one pivot: with the pivot at x 100, a piece
        // starting at 70 gets 30.
        command.centre = SDL_FPoint{q.pivotX - piece.dst.x, q.pivotY - piece.dst.y};
        commands_.push_back(command);
        return;
    }
    const SDL_FRect& d = piece.dst;
    command.kind = Kind::Geometry;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = 4;
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = 6;
    vertices_.insert(vertices_.end(), {vertex(image, d.x, d.y), vertex(image, d.x + d.w, d.y),
                                       vertex(image, d.x + d.w, d.y + d.h), vertex(image, d.x, d.y + d.h)});
    // Indices count from the command's own first vertex, because run() passes SDL a pointer to
    // that vertex.
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    commands_.push_back(command);
}

void Painter::drawRadial(const ImageDraw& image) {
    // A triangle fan from the centre, clockwise from the origin side (0 top, 1 right,
    // 2 bottom, 3 left); the rect's corners inside the swept range are fan points too,
    // so every edge of the fan lies on the rect's border.
    const CanvasQuad& q = image.quad;
    float cx = q.x + q.width / 2, cy = q.y + q.height / 2;
    float hw = q.width / 2, hh = q.height / 2;
    // The origin wraps into 0 to 3 even when negative, so -1 means 3, the left side.
    float start = static_cast<float>(((image.fillOrigin % 4) + 4) % 4) * kPi / 2;
    float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 2 * kPi;

    // Follows a ray from the centre to the nearer side of the rect, with angle 0 pointing up. For
    // half sizes 50 and 100, an angle of 90 degrees reaches the right side after 50. The huge
    // value stands for a side the ray runs parallel to.
    auto boundary = [&](float angle) {
        float dx = std::sin(angle), dy = -std::cos(angle);
        float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    auto normalized = [&](float angle) {
        float a = std::fmod(angle - start, 2 * kPi);
        return a < 0 ? a + 2 * kPi : a;
    };
    std::vector<float> angles{0.0f, sweep};
    // The angles of the top right, bottom right, bottom left and top left corners. On a square
    // filled a quarter from the top, only the one at 45 degrees lies inside the sweep, giving rim
    // points at 0, 45 and 90 degrees.
    for (float corner :
         {std::atan2(hw, hh), std::atan2(hw, -hh), std::atan2(-hw, -hh), std::atan2(-hw, hh)}) {
        float a = normalized(corner);
        // Strict comparisons keep a corner that coincides with either end of the sweep from being
        // added twice.
        if (a > 0 && a < sweep) {
            angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());

    Command command = this->start(image);
    command.kind = Kind::Geometry;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.firstIndex = static_cast<int>(indices_.size());
    vertices_.push_back(vertex(image, cx, cy));
    for (float a : angles) {
        SDL_FPoint p = boundary(start + a);
        vertices_.push_back(vertex(image, p.x, p.y));
    }
    // The vertices are built first because they identify the cached fan. Once a copy is queued
    // instead, they are taken back so that no command refers to them.
    if (queueSteadyFan(image, command)) {
        vertices_.resize(static_cast<std::size_t>(command.firstVertex));
        return;
    }
    command.vertexCount = static_cast<int>(vertices_.size()) - command.firstVertex;
    // Each triangle joins the centre to two neighbouring rim points, so n vertices make n - 2
    // triangles.
    for (int i = 1; i + 1 < command.vertexCount; ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    command.indexCount = static_cast<int>(indices_.size()) - command.firstIndex;
    commands_.push_back(command);
}

// Returns false with the command and vertex list untouched, so drawRadial() can go on to queue the
// triangles.
bool Painter::queueSteadyFan(const ImageDraw& image, Command& command) {
    // A plain textured fan on the software canvas, where the blit of its copy is blended with
    // the very formula SDL's triangle path uses. Moved by whole pixels into the copy, the fan
    // covers the same pixels and samples the same texels.
    const Rgba& c = image.color;
    if (!scaled_ || !shortcuts_ || !canvas_ || !image.texture || image.quad.rotation != 0.0f || c.r != 255 ||
        c.g != 255 || c.b != 255 || c.a != 255 || canvas_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    auto first = vertices_.begin() + command.firstVertex;
    float x0 = first->position.x, y0 = first->position.y, x1 = x0, y1 = y0;
    for (auto it = first; it != vertices_.end(); ++it) {
        x0 = std::min(x0, it->position.x);
        y0 = std::min(y0, it->position.y);
        x1 = std::max(x1, it->position.x);
        y1 = std::max(y1, it->position.y);
    }
    if (x0 < 0 || y0 < 0) {
        return false;
    }
    // Subtracting whole pixels keeps each vertex's fraction, on which pixel coverage depends. A
    // fan from x 10.3 to 20.6 gets left 10 and width 21 - 10 + 1 = 12.
    const float left = std::floor(x0), top = std::floor(y0);
    const int width = static_cast<int>(std::ceil(x1) - left) + 1,
              height = static_cast<int>(std::ceil(y1) - top) + 1;
    fan_.assign(first, vertices_.end());
    for (SDL_Vertex& v : fan_) {
        v.position.x -= left;
        v.position.y -= top;
    }
    const ScaledCache::Copy copy = scaled_->fan(image.texture, fan_, width, height);
    if (!copy.layout) {
        return false;
    }
    command.kind = Kind::CopyWhole;
    command.texture = copy.texture;
    command.layout = copy.layout;
    // Overrides the unblended mode start() picks for an opaque texture: the copy is clear outside
    // the fan, and those texels must leave the canvas as it is.
    command.blend = SDL_BLENDMODE_BLEND;
    command.dividedBlend = true;
    command.src = SDL_Rect{0, 0, width, height};
    command.dst = SDL_FRect{left, top, static_cast<float>(width), static_cast<float>(height)};
    commands_.push_back(command);
    return true;
}

void Painter::copy(SDL_Texture* texture, int textureWidth, int textureHeight, const CanvasQuad& quad,
                   Rgba color, const TexelLayout* layout) {
    ImageDraw image;
    image.texture = texture;
    image.textureWidth = textureWidth;
    image.textureHeight = textureHeight;
    image.quad = quad;
    image.color = color;
    image.layout = layout;
    draw(image);
}

bool Painter::intoCanvas(const Command& command) const {
    // Only an untinted (at most faded) blend, or an opaque copy, of whole texels one to one:
    // then each texel lands on one pixel, where SDL's software blit is reproduced exactly. SDL
    // truncates a float rect's corner towards zero, as runByLayout's cast does, and clips what
    // lies off the canvas, so a rect may start anywhere (a page sliding away hangs off its
    // left edge).
    const Rgba& c = command.color;
    const bool blend =
        command.blend == SDL_BLENDMODE_BLEND || (command.blend == SDL_BLENDMODE_NONE && c.a == 255);
    return shortcuts_ && canvas_ && canvas_->format->format == SDL_PIXELFORMAT_ARGB8888 && blend &&
           c.r == 255 && c.g == 255 && c.b == 255;
}

// True means the command is finished, even if clipping left nothing to draw; false leaves it to
// SDL. The source must be the whole layout, since the boxes are given in the layout's own
// coordinates.
bool Painter::runByLayout(const Command& command, const SDL_Rect* clip) {
    const TexelLayout* layout = command.layout;
    if (!layout || (command.kind != Kind::Copy && command.kind != Kind::CopyWhole) || !intoCanvas(command) ||
        command.src.x != 0 || command.src.y != 0 || command.src.w != layout->width ||
        command.src.h != layout->height || !exactInParts(command)) {
        return false;
    }
    const Rgba& c = command.color;
    // An opaque copy's texels (all at full alpha) are copied as SDL's unblended blit copies them.
    const bool copyAll = command.blend == SDL_BLENDMODE_NONE;
    // SDL may still hold batched draws. They have to reach the canvas before it is written
    // directly, or they would land on top of these texels.
    SDL_RenderFlush(renderer_);
    const int x0 = static_cast<int>(command.dst.x), y0 = static_cast<int>(command.dst.y);
    SDL_Rect bounds{0, 0, canvas_->w, canvas_->h};
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) {
        return true;
    }
    auto blit = [&](const SDL_Rect& box, bool opaque) {
        SDL_Rect at{x0 + box.x, y0 + box.y, box.w, box.h}, cut;
        if (!SDL_IntersectRect(&at, &bounds, &cut)) {
            return;
        }
        // Canvas rows lie a page apart and the canvas is seldom in the cache: ask for the
        // pixels a few rows ahead while blending this one.
        constexpr int kAhead = 4;
        auto* base = static_cast<Uint8*>(canvas_->pixels) + static_cast<std::ptrdiff_t>(cut.x) * 4;
        const int bytes = cut.w * 4;
        // The first four rows are requested up front; the loop below then asks for row y + 4 while
        // working on row y.
        for (int y = cut.y; y < std::min(cut.y + kAhead, cut.y + cut.h); ++y) {
            for (int b = 0; b < bytes; b += 64) {
                __builtin_prefetch(base + static_cast<std::ptrdiff_t>(y) * canvas_->pitch + b, 1);
            }
        }
        for (int y = cut.y; y < cut.y + cut.h; ++y) {
            if (y + kAhead < cut.y + cut.h) {
                for (int b = 0; b < bytes; b += 64) {
                    __builtin_prefetch(base + static_cast<std::ptrdiff_t>(y + kAhead) * canvas_->pitch + b,
                                       1);
                }
            }
            auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(canvas_->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * canvas_->pitch) +
                        cut.x;
            // Maps the clipped pixel back to its texel: a picture starting at x -30 and cut at 0
            // is read from texel 30.
            const std::uint32_t* src = layout->row(y - y0) + (cut.x - x0);
            if (copyAll) {
                std::memcpy(dst, src, static_cast<std::size_t>(cut.w) * sizeof(std::uint32_t));
            } else if (c.a != 255 || (command.dividedBlend && !opaque)) {
                soft::blendRowFaded(dst, src, cut.w, c.a);
            } else if (opaque) {
                std::memcpy(dst, src, static_cast<std::size_t>(cut.w) * sizeof(std::uint32_t));
            } else {
                soft::blendRow(dst, src, cut.w);
            }
        }
    };
    // Clear texels are in neither list, so the canvas keeps its pixels there.
    for (const SDL_Rect& box : layout->opaque) {
        blit(box, true);
    }
    for (const SDL_Rect& box : layout->partial) {
        blit(box, false);
    }
    ++lastFlush_.boxed;
    return true;
}

// The clip is passed for runByLayout(), which bypasses SDL; flush() has already set the same clip
// on the renderer for the SDL calls.
void Painter::run(const Command& command, const SDL_Rect* clip) {
    if (runByLayout(command, clip)) {
        return;
    }
    SDL_Texture* texture = command.texture;
    const Rgba& c = command.color;
    if (texture) {
        // Tint, alpha and blend mode are state of the texture itself and persist between draws, so
        // they are set again for each command.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureBlendMode(texture, command.blend);
    } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
    }
    switch (command.kind) {
    case Kind::Copy:
        SDL_RenderCopyF(renderer_, texture, &command.src, &command.dst);
        break;
    case Kind::CopyWhole: {
        // The rect of a cached copy already holds whole numbers, so the casts lose nothing and the
        // blit stays one to one.
        SDL_Rect dst{static_cast<int>(command.dst.x), static_cast<int>(command.dst.y),
                     static_cast<int>(command.dst.w), static_cast<int>(command.dst.h)};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        break;
    }
    case Kind::Fill:
        SDL_RenderFillRectF(renderer_, &command.dst);
        break;
    case Kind::Turned:
        SDL_RenderCopyExF(renderer_, texture, &command.src, &command.dst, command.angle, &command.centre,
                          SDL_FLIP_NONE);
        break;
    case Kind::Geometry:
        SDL_RenderGeometry(renderer_, texture, vertices_.data() + command.firstVertex, command.vertexCount,
                           indices_.data() + command.firstIndex, command.indexCount);
        break;
    }
}

void Painter::flush() {
    if (shortcuts_) {
        cull();
    }
    const SDL_Rect* applied = nullptr;
    SDL_Rect appliedRect{};
    bool first = true;
    // Skips setting a clip that is already in force. The first call goes through regardless,
    // because the renderer's clip at that point is unknown here.
    auto clipTo = [&](const SDL_Rect* clip) {
        bool same = !first && (clip == nullptr ? applied == nullptr
                                               : applied != nullptr && SDL_RectEquals(clip, &appliedRect));
        if (same) {
            return;
        }
        first = false;
        SDL_RenderSetClipRect(renderer_, clip);
        applied = clip ? &appliedRect : nullptr;
        if (clip) {
            // The rect is copied because the caller's may be a local of one loop pass, gone by the
            // next comparison.
            appliedRect = *clip;
        }
    };
    lastFlush_ = FlushCounts{};
    for (const Command& command : commands_) {
        if (command.skipped) {
            ++lastFlush_.skipped;
            continue;
        }
        // A command without parts is drawn once under its own clip. One with parts is run in full
        // once per part, with that part as the clip.
        if (command.partCount == 0) {
            ++lastFlush_.drawn;
            const SDL_Rect* clip = command.clipped ? &command.clip : nullptr;
            clipTo(clip);
            run(command, clip);
            continue;
        }
        ++lastFlush_.trimmed;
        for (int i = 0; i < command.partCount; ++i) {
            const Box& b = parts_[static_cast<std::size_t>(command.firstPart) + static_cast<std::size_t>(i)];
            // The far edges are exclusive: x0 10 and x1 30 make a part 20 px wide.
            SDL_Rect part{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            clipTo(&part);
            run(command, &part);
        }
    }
    // Leaves the renderer unclipped for whatever draws after the flush.
    if (applied != nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // The lists are emptied together because commands index into the others. The clip is switched
    // off too, so it does not carry over into the next batch.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    parts_.clear();
    clipped_ = false;
}

} // namespace engine
