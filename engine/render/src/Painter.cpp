#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Rect roundRect(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::lround(r.x));
    int y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w));
    int y1 = static_cast<int>(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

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
    v.tex_coord.x = image.quad.width > 0 ? (x - image.quad.x) / image.quad.width : 0.0f;
    v.tex_coord.y = image.quad.height > 0 ? (y - image.quad.y) / image.quad.height : 0.0f;
    return v;
}

// One axis of a nine-slice: the source and destination spans of the three bands.
struct Bands {
    float src[4];
    float dst[4];
};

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

void Painter::prepare(const ImageDraw& image) {
    bool opaque = image.color.a == 255 && (!image.texture || image.textureOpaque);
    SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (image.texture) {
        SDL_SetTextureColorMod(image.texture, image.color.r, image.color.g, image.color.b);
        SDL_SetTextureAlphaMod(image.texture, image.color.a);
        SDL_SetTextureBlendMode(image.texture, mode);
    } else {
        SDL_SetRenderDrawColor(renderer_, image.color.r, image.color.g, image.color.b, image.color.a);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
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
    prepare(image);
    auto tw = static_cast<float>(image.textureWidth), th = static_cast<float>(image.textureHeight);

    switch (image.fill) {
    case FillMode::Horizontal: {
        float w = q.width * amount;
        float sw = tw * amount;
        bool fromRight = image.fillOrigin == 1;
        drawPiece(image, Piece{{fromRight ? tw - sw : 0, 0, sw, th},
                               {fromRight ? q.x + q.width - w : q.x, q.y, w, q.height}});
        return;
    }
    case FillMode::Vertical: {
        float h = q.height * amount;
        float sh = th * amount;
        bool fromTop = image.fillOrigin == 1;
        drawPiece(image, Piece{{0, fromTop ? 0 : th - sh, tw, sh},
                               {q.x, fromTop ? q.y : q.y + q.height - h, q.width, h}});
        return;
    }
    case FillMode::Radial:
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
    Bands bx = bands(tw, image.slice[0], image.slice[2], q.x, q.width, image.sliceScale);
    Bands by = bands(th, image.slice[1], image.slice[3], q.y, q.height, image.sliceScale);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Piece p{{bx.src[col], by.src[row], bx.src[col + 1] - bx.src[col], by.src[row + 1] - by.src[row]},
                    {bx.dst[col], by.dst[row], bx.dst[col + 1] - bx.dst[col], by.dst[row + 1] - by.dst[row]}};
            if (p.src.w > 0 && p.src.h > 0 && p.dst.w > 0 && p.dst.h > 0) {
                drawPiece(image, p);
            }
        }
    }
}

void Painter::drawPiece(const ImageDraw& image, const Piece& piece) {
    const CanvasQuad& q = image.quad;
    if (q.rotation == 0.0f) {
        if (image.texture) {
            SDL_Rect src = roundRect(piece.src);
            SDL_RenderCopyF(renderer_, image.texture, &src, &piece.dst);
        } else {
            SDL_RenderFillRectF(renderer_, &piece.dst);
        }
        return;
    }
    if (image.texture) {
        SDL_Rect src = roundRect(piece.src);
        SDL_FPoint centre{q.pivotX - piece.dst.x, q.pivotY - piece.dst.y};
        SDL_RenderCopyExF(renderer_, image.texture, &src, &piece.dst, q.rotation, &centre, SDL_FLIP_NONE);
        return;
    }
    const SDL_FRect& d = piece.dst;
    SDL_Vertex v[4] = {vertex(image, d.x, d.y), vertex(image, d.x + d.w, d.y),
                       vertex(image, d.x + d.w, d.y + d.h), vertex(image, d.x, d.y + d.h)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::drawRadial(const ImageDraw& image) {
    // A triangle fan from the centre, clockwise from the origin side (0 top, 1 right,
    // 2 bottom, 3 left); the rect's corners inside the swept range are fan points too,
    // so every edge of the fan lies on the rect's border.
    const CanvasQuad& q = image.quad;
    float cx = q.x + q.width / 2, cy = q.y + q.height / 2;
    float hw = q.width / 2, hh = q.height / 2;
    float start = static_cast<float>(((image.fillOrigin % 4) + 4) % 4) * kPi / 2;
    float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 2 * kPi;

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
    for (float corner :
         {std::atan2(hw, hh), std::atan2(hw, -hh), std::atan2(-hw, -hh), std::atan2(-hw, hh)}) {
        float a = normalized(corner);
        if (a > 0 && a < sweep) {
            angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());

    std::vector<SDL_Vertex> vertices;
    vertices.push_back(vertex(image, cx, cy));
    for (float a : angles) {
        SDL_FPoint p = boundary(start + a);
        vertices.push_back(vertex(image, p.x, p.y));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, image.texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Painter::copy(SDL_Texture* texture, int textureWidth, int textureHeight, const CanvasQuad& quad,
                   Rgba color) {
    ImageDraw image;
    image.texture = texture;
    image.textureWidth = textureWidth;
    image.textureHeight = textureHeight;
    image.quad = quad;
    image.color = color;
    draw(image);
}

} // namespace engine
