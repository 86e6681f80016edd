/*
 * Walks the node trees of a scene and turns enabled images and texts into calls on the renderer's
 * painter. The walk carries two values down: the product of the group alphas and the canvas rect
 * still visible, which masks narrow. A node is drawn before its children, so later nodes land on
 * top. Local rects become canvas quads through the node's world matrix, and textures come from the
 * renderer's caches. The painter's clip is shared state: a masked node sets it for its children
 * and then puts its own visible rect back. A separate query tells, without drawing, whether the
 * first picture hides the whole canvas.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRadToDeg = 57.2957795f;

// Values outside 0..1 are clamped before scaling, so the cast to eight bits cannot wrap. Halves
// round away from zero: 0.5 gives 127.5 and so 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Only the alpha channel takes the group fade; the colours stay straight, not premultiplied.
Rgba rgba(Color c, float alpha) {
    return Rgba{channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// The node's frame on the canvas: where its pivot lands, its scale and its turn.
struct Frame {
    Vec2 pivot;
    float sx = 1, sy = 1;
    float rotation = 0;

    explicit Frame(const Node& node) {
        const Affine2D& m = node.worldMatrix();
        pivot = {m.tx, m.ty};
        sx = std::hypot(m.a, m.b);
        sy = std::hypot(m.c, m.d);
        // An unturned node gets exactly 0, which the culling and the covering test compare
        // against. A negative m.a with no m.b still goes through atan2 and comes out as a half
        // turn.
        rotation = (m.b == 0.0f && m.a >= 0.0f) ? 0.0f : std::atan2(m.b, m.a) * kRadToDeg;
    }

    // A rect given in the node's local (unrotated) pixels.
    CanvasQuad quad(float x, float y, float w, float h) const {
        // The rect is scaled about the pivot but not turned; the angle and the pivot travel along
        // for the painter. With the pivot at 100, x = -20 and sx = 2, the left edge is at 60.
        return CanvasQuad{pivot.x + x * sx, pivot.y + y * sy, w * sx, h * sy, rotation, pivot.x, pivot.y};
    }
};

constexpr Rect kWholeCanvas{0, 0, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};

// Outside the visible area: the canvas, or the clip of the masks around the node.
bool outside(const CanvasQuad& q, const Rect& visible) {
    // The quad's edges describe the rect before turning, so they cannot prove that a turned one is
    // out of sight; it is drawn anyway.
    if (q.rotation != 0.0f) {
        return false;
    }
    return q.x >= visible.x + visible.width || q.y >= visible.y + visible.height ||
           q.x + q.width <= visible.x || q.y + q.height <= visible.y;
}

// Rects that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give left
// 20, right 10 and width 0. The mask code relies on this to skip the children.
Rect overlap(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Whole pixels, so a clipped edge lands where the mask's rounded edge would be drawn.
void applyClip(Renderer& renderer, const Rect& clip) {
    if (clip == kWholeCanvas) {
        renderer.painter().setClip(nullptr);
        return;
    }
    // The edges are rounded and the size is taken from them. With x = 10.4 and width 10.2, the
    // edges become 10 and 21, so the width is 11; rounding the width alone would give 10 and lose
    // a column.
    int left = static_cast<int>(std::lround(clip.x)), top = static_cast<int>(std::lround(clip.y));
    SDL_Rect r{left, top, static_cast<int>(std::lround(clip.x + clip.width)) - left,
               static_cast<int>(std::lround(clip.y + clip.height)) - top};
    renderer.painter().setClip(&r);
}

FillMode fillMode(FillKind kind) {
    switch (kind) {
    case FillKind::Horizontal:
        return FillMode::Horizontal;
    case FillKind::Vertical:
        return FillMode::Vertical;
    case FillKind::Radial:
        return FillMode::Radial;
    case FillKind::None:
        break;
    }
    return FillMode::None;
}

// Without a sprite, or with one that has no surface, the draw carries the colour alone. A sprite
// whose texture could not be had draws nothing, so no plain rectangle appears in its place.
void drawImage(Renderer& renderer, const Image& image, const Frame& frame, const Rect& local, float alpha,
               const Rect& visible) {
    ImageDraw draw;
    draw.quad = frame.quad(local.x, local.y, local.width, local.height);
    draw.color = rgba(image.color(), alpha);
    if (draw.color.a == 0 || outside(draw.quad, visible)) {
        return;
    }
    if (const auto& sprite = image.sprite(); sprite && sprite->surface()) {
        const CachedTexture& texture = renderer.textures().get(sprite, sprite->version(), sprite->surface());
        if (!texture.texture) {
            return;
        }
        draw.texture = texture.texture;
        draw.textureWidth = texture.width;
        draw.textureHeight = texture.height;
        draw.textureOpaque = texture.opaque;
        draw.layout = texture.layout.get();
        bool plain = draw.color.r == 255 && draw.color.g == 255 && draw.color.b == 255 && draw.color.a == 255;
        if (!plain && renderer.offscreen()) {
            // Packed as red, green, blue, alpha from the top byte down, unlike the ARGB texels.
            // Red 255, green 128, blue 0 and alpha 255 give 0xFF8000FF.
            std::uint32_t tint = (std::uint32_t{draw.color.r} << 24) | (std::uint32_t{draw.color.g} << 16) |
                                 (std::uint32_t{draw.color.b} << 8) | draw.color.a;
            if (const CachedTexture* baked =
                    renderer.textures().tinted(sprite, sprite->version(), sprite->surface(), tint)) {
                // The baked texture already holds the tint and the fade, so the colour goes back
                // to white or both would apply twice. When no baked texture is returned, the draw
                // keeps the original texture and its colour.
                draw.texture = baked->texture;
                draw.textureOpaque = false;
                draw.layout = baked->layout.get();
                draw.color = Rgba{255, 255, 255, 255};
            }
        }
    }
    draw.fill = fillMode(image.fill());
    draw.fillAmount = image.fillAmount();
    draw.fillOrigin = image.fillOrigin();
    if (image.sliced()) {
        draw.sliced = true;
        std::copy(image.slice().begin(), image.slice().end(), draw.slice);
        // The slice borders take one scale for both axes, the mean of the two: sx = 2 and sy = 1
        // give 1.5.
        draw.sliceScale = (frame.sx + frame.sy) / 2;
    }
    renderer.painter().draw(draw);
}

void drawText(Renderer& renderer, const Text& text, const Frame& frame, const Rect& local, float alpha,
              const Rect& visible) {
    if (text.text().empty() || alpha <= 0.0f) {
        return;
    }
    // Fitting measures candidate styles by asking the text cache for them, so a style tried only
    // for its width is rendered and cached too.
    const TextStyle style =
        fittedStyle(text, textStyle(text, local.width), local.width,
                    [&](const TextStyle& s) { return renderer.texts().get(text.text(), s).width; });
    const CachedTexture& texture = renderer.texts().get(text.text(), style);
    if (!texture.texture) {
        return;
    }
    // The texture's size counts as local pixels here and the frame scales it afterwards. In a box
    // 200 wide, a text 120 wide moves right by 40 when centred and by 80 when right aligned; a
    // text wider than the box gets a negative offset and sticks out.
    auto w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    float x = local.x, y = local.y;
    switch (text.align()) {
    case TextAlign::Left:
        break;
    case TextAlign::Center:
        x += (local.width - w) / 2;
        break;
    case TextAlign::Right:
        x += local.width - w;
        break;
    }
    switch (text.valign()) {
    case TextVAlign::Top:
        break;
    case TextVAlign::Middle:
        y += (local.height - h) / 2;
        break;
    case TextVAlign::Bottom:
        y += local.height - h;
        break;
    }
    CanvasQuad quad = frame.quad(x, y, w, h);
    if (!outside(quad, visible)) {
        // The text's own colour is already in the texture, so the tint is white and only the group
        // alpha is applied.
        renderer.painter().copy(texture.texture, texture.width, texture.height, quad,
                                Rgba{255, 255, 255, channel(alpha)}, texture.layout.get());
    }
}

void drawNode(Renderer& renderer, const Node& node, float parentAlpha, const Rect& visible) {
    if (!node.activeSelf()) {
        return;
    }
    float alpha = parentAlpha;
    // A disabled group leaves the alpha as it came. At zero or below, the whole subtree is
    // skipped, as no child can raise it again.
    if (const Group* group = node.get<Group>(); group && group->enabled()) {
        alpha *= group->alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    const Image* image = node.get<Image>();
    const Text* text = node.get<Text>();
    if ((image && image->enabled()) || (text && text->enabled())) {
        Frame frame(node);
        Rect local = node.rect();
        if (image && image->enabled()) {
            drawImage(renderer, *image, frame, local, alpha, visible);
        }
        if (text && text->enabled()) {
            drawText(renderer, *text, frame, local, alpha, visible);
        }
    }
    if (node.children().empty()) {
        return;
    }
    const RectMask* mask = node.get<RectMask>();
    if (!mask || !mask->enabled()) {
        for (const auto& child : node.children()) {
            drawNode(renderer, *child, alpha, visible);
        }
        return;
    }
    // The mask binds the children only: this node's own image and text were drawn above under the
    // parent's clip. Returning on an empty overlap comes before the clip is touched, so nothing
    // needs restoring there.
    Rect clip = overlap(visible, ui::canvasBounds(node));
    if (clip.width <= 0.0f || clip.height <= 0.0f) {
        return;
    }
    applyClip(renderer, clip);
    for (const auto& child : node.children()) {
        drawNode(renderer, *child, alpha, clip);
    }
    // Siblings drawn next expect the clip that held on entry.
    applyClip(renderer, visible);
}

// The first drawable of the subtree in draw order, with its group alpha; false when none.
bool firstDrawable(const Node& node, float parentAlpha, const Node*& found, float& alpha) {
    if (!node.activeSelf()) {
        return false;
    }
    alpha = parentAlpha;
    if (const Group* group = node.get<Group>(); group && group->enabled()) {
        alpha *= group->alpha();
    }
    if (alpha <= 0.0f) {
        return false;
    }
    const Image* image = node.get<Image>();
    const Text* text = node.get<Text>();
    if ((image && image->enabled()) || (text && text->enabled() && !text->text().empty())) {
        found = &node;
        return true;
    }
    // The recursive calls write to alpha, so this node's value is kept apart. With 0.5 here, a
    // first child faded to 0.25 that holds nothing drawable must not make the second child start
    // from 0.25.
    float own = alpha;
    for (const auto& child : node.children()) {
        if (firstDrawable(*child, own, found, alpha)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool sceneCoversCanvas(Renderer& renderer, const Scene& scene) {
    for (const auto& root : scene.roots()) {
        const Node* node = nullptr;
        float alpha = 1.0f;
        // A root with nothing to draw is passed over; the first root that has a drawable settles
        // the answer, and later pictures are not considered.
        if (!firstDrawable(*root, 1.0f, node, alpha)) {
            continue;
        }
        const Image* image = node->get<Image>();
        if (!image || !image->enabled() || alpha < 1.0f || image->color().a < 1.0f ||
            image->fill() != FillKind::None) {
            return false;
        }
        const auto& sprite = image->sprite();
        // An image without a sprite is a plain colour and passes on its alpha alone; with a
        // sprite, the texture must be known to be opaque.
        if (sprite && (!sprite->surface() ||
                       !renderer.textures().get(sprite, sprite->version(), sprite->surface()).opaque)) {
            return false;
        }
        Frame frame(*node);
        Rect local = node->rect();
        CanvasQuad q = frame.quad(local.x, local.y, local.width, local.height);
        return q.rotation == 0.0f && q.x <= 0 && q.y <= 0 && q.x + q.width >= kCanvasWidth &&
               q.y + q.height >= kCanvasHeight;
    }
    return false;
}

void drawScene(Renderer& renderer, const Scene& scene) {
    for (const auto& root : scene.roots()) {
        drawNode(renderer, *root, 1.0f, kWholeCanvas);
    }
    // One flush follows the last root, not one per node.
    renderer.painter().flush();
}

} // namespace engine
