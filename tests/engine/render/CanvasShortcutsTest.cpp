// The software canvas' shortcuts (leaving out what later opaque draws cover, blitting a
// sprite box by box from its texel layout) must not change a single pixel: each scene is
// drawn with and without them, frame by frame (the first frames draw scaled sprites directly,
// later ones from their pre-scaled copies), and the canvases must be equal.
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiComponents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 3;

// Pixels that differ from texel to texel, so that a shifted or resampled copy shows.
// Opaque on the left, clear top right, half transparent bottom right: a layout of boxes.
std::shared_ptr<engine::Sprite> cutout(const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 40; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 40; ++x) {
            Uint32 a = x < 16 ? 255u : y < 16 ? 0u : static_cast<Uint32>(60 + x + y);
            row[x] =
                (a << 24) | (static_cast<Uint32>(x * 6) << 16) | (static_cast<Uint32>(y * 6) << 8) | 0x40u;
        }
    }
    return engine::Sprite::fromSurface(s, key);
}

std::shared_ptr<engine::Sprite> patterned(int w, int h, bool opaque, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 a = opaque ? 255u : static_cast<Uint32>((x * 37 + y * 11) % 256);
            row[x] = (a << 24) | (static_cast<Uint32>(x * 255 / w) << 16) |
                     (static_cast<Uint32>(y * 255 / h) << 8) | static_cast<Uint32>((x ^ y) * 9 % 256);
        }
    }
    return engine::Sprite::fromSurface(s, key);
}

// One colour, or one colour framed by a border of texels that differ (a panel to nine-slice).
std::shared_ptr<engine::Sprite> flat(Uint32 argb, int border, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 24; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 24; ++x) {
            const bool edge = x < border || y < border || x >= 24 - border || y >= 24 - border;
            row[x] =
                edge ? 0xC0000000u | static_cast<Uint32>(x * 10) << 16 | static_cast<Uint32>(y * 10) : argb;
        }
    }
    return engine::Sprite::fromSurface(s, key);
}

struct Case {
    const char* label;
    const char* roots; ///< template roots, one per line of the array
    bool leavesOut;    ///< some draw must be left out whole
    bool trims;        ///< some draw must be drawn only where it shows
    bool boxes;        ///< some draw must be blended straight into the canvas
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

// A node at a place, in canvas pixels from the top-left.
std::string at(float x, float y, float w, float h) {
    return R"("anchorMin": [0,0], "anchorMax": [0,0], "pivot": [0,0], "pos": [)" + std::to_string(x) + "," +
           std::to_string(y) + R"(], "size": [)" + std::to_string(w) + "," + std::to_string(h) + "]";
}

std::string image(const std::string& members) {
    return R"("components": [{"type": "Image")" + members + "}]";
}

// A busy patch: translucent badges, a scaled photo, a text and a flat fill.
std::string busy(const std::string& name, float x, float y) {
    std::string out = R"({"name": ")" + name + R"(", )" + at(x, y, 600, 400) + R"(, "children": [)";
    for (int i = 0; i < 12; ++i) {
        out += R"({"name": "badge", )" +
               at(static_cast<float>(i % 4) * 70.5f, static_cast<float>(i / 4) * 66.25f, 48, 48) + ", " +
               image(i % 3 == 0 ? R"(, "sprite": "test/badge", "color": "#FFC08080")"
                                : R"(, "sprite": "test/badge")") +
               "},";
    }
    out += R"({"name": "photo", )" + at(300.4f, 10.6f, 211.3f, 157.8f) + ", " +
           image(R"(, "sprite": "test/photo")") + "},";
    out +=
        R"({"name": "fill", )" + at(20.2f, 220.5f, 280, 60) + ", " + image(R"(, "color": "#3060A0")") + "},";
    out += R"({"name": "label", )" + at(10, 300, 500, 80) +
           R"(, "components": [{"type": "Text", "text": "Level 12", "fontSize": 48, "color": "#FFEE88"}]}]})";
    return out;
}

class CanvasShortcutsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::registerUiComponents();
        photo = patterned(37, 23, true, "test/photo");
        badge = patterned(16, 16, false, "test/badge");
        frame = patterned(30, 30, false, "test/frame");
        cut = cutout("test/cutout");
        veil = flat(0x80102040u, 0, "test/veil");
        slab = flat(0xFF40A060u, 0, "test/slab");
        panel = flat(0xE0F0F0F0u, 6, "test/panel");
        engine::sprites::setResolver([this](const std::string& key) -> std::shared_ptr<engine::Sprite> {
            if (key == "test/photo") {
                return photo;
            }
            if (key == "test/badge") {
                return badge;
            }
            if (key == "test/cutout") {
                return cut;
            }
            if (key == "test/veil" || key == "test/slab" || key == "test/panel") {
                return key == "test/veil" ? veil : key == "test/slab" ? slab : panel;
            }
            return key == "test/frame" ? frame : nullptr;
        });
        std::string doc =
            R"({"template": "Shortcuts", "root": {"name": "all", "anchorMin": [0,0], "anchorMax": [1,1], "children": [)" +
            std::string(GetParam().roots) + "]}}";
        auto parsed = engine::Template::parse(doc, "shortcuts");
        ASSERT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        parsed.result->instantiate(scene);
    }

    void TearDown() override { engine::sprites::setResolver({}); }

    // The canvas after each frame, drawn with or without leaving out covered draws.
    std::vector<engine::SurfacePtr> frames(bool culling, engine::FlushCounts& last) {
        auto renderer = engine::Renderer::openOffscreen();
        std::vector<engine::SurfacePtr> out;
        if (!renderer) {
            ADD_FAILURE() << "no offscreen renderer";
            return out;
        }
        renderer->painter().setSoftwareShortcuts(culling);
        for (int i = 0; i < kFrames; ++i) {
            renderer->beginFrame(engine::Rgba{10, 20, 30, 255}, engine::sceneCoversCanvas(*renderer, scene));
            engine::drawScene(*renderer, scene);
            last = renderer->painter().lastFlush();
            out.push_back(renderer->capture());
            renderer->endFrame();
        }
        return out;
    }

    std::shared_ptr<engine::Sprite> photo, badge, frame, cut, veil, slab, panel;
    engine::Scene scene;
};

TEST_P(CanvasShortcutsTest, ShortcutsKeepEveryPixel) {
    engine::FlushCounts plain, culled;
    auto expected = frames(false, plain);
    auto actual = frames(true, culled);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(actual.size(), static_cast<std::size_t>(kFrames));
    for (int f = 0; f < kFrames; ++f) {
        const SDL_Surface* a = expected[static_cast<std::size_t>(f)].get();
        const SDL_Surface* b = actual[static_cast<std::size_t>(f)].get();
        ASSERT_TRUE(a && b);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < a->h; ++y) {
            auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                if (ra[x] != rb[x]) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << f << ", first at " << firstX << "," << firstY;
    }
    EXPECT_EQ(plain.skipped + plain.trimmed + plain.boxed, 0) << "no shortcut is taken when they are off";
    if (GetParam().leavesOut) {
        EXPECT_GT(culled.skipped, 0);
    }
    if (GetParam().trims) {
        EXPECT_GT(culled.trimmed, 0);
    }
    if (GetParam().boxes) {
        EXPECT_GT(culled.boxed, 0);
    }
}

const std::string kUnderFullScreen = busy("under", 100, 300) + "," + busy("under2", 300.5f, 1200.25f) +
                                     R"(, {"name": "window", )" + at(0, 0, 1080, 1920) + ", " +
                                     image(R"(, "sprite": "test/photo")") + R"(, "children": [)" +
                                     busy("top", 240, 700) + "]}";

// A framed picture as the play window has them: a nine-sliced frame whose middle the
// picture hides, over a backdrop the picture hides most of.
const std::string kFramedPicture = R"({"name": "backdrop", "anchorMin": [0,0], "anchorMax": [1,1], )" +
                                   image(R"(, "sprite": "test/photo")") + R"(}, {"name": "frame", )" +
                                   at(50.3f, 300.7f, 977.4f, 695.2f) + ", " +
                                   image(R"(, "sprite": "test/frame", "slice": [8,8,8,8])") +
                                   R"(}, {"name": "picture", )" + at(51.6f, 301.2f, 975.1f, 693.4f) + ", " +
                                   image(R"(, "sprite": "test/photo")") + R"(}, )" + busy("marks", 100, 400);

// An opaque picture inside a mask covers only what the mask lets through.
const std::string kMaskedCover =
    busy("under", 0, 0) + R"(, {"name": "mask", )" + at(100.5f, 100.5f, 200, 200) +
    R"(, "components": [{"type": "RectMask"}], "children": [{"name": "big", )" + at(-100, -100, 400, 400) +
    ", " + image(R"(, "sprite": "test/photo")") + "}]}";

// Turned, faded and tinted-translucent pictures cover nothing; a half-filled one covers its
// half. Sprites and texts in the faded group blend faded.
const std::string kNotQuiteOpaque =
    busy("under", 100, 100) +
    R"(, {"name": "turned", "anchorMin": [0,0], "anchorMax": [0,0], "pos": [400, 300], "size": [500, 300], "rotation": 30, )" +
    image(R"(, "sprite": "test/photo")") + R"(}, {"name": "faded", )" + at(100, 100, 600, 400) +
    R"(, "components": [{"type": "Group", "alpha": 0.5}], "children": [{"name": "p", )" + at(0, 0, 600, 400) +
    ", " + image(R"(, "sprite": "test/photo")") + "}, " + busy("in_faded", 10.5f, 20) +
    R"(]}, {"name": "tinted", )" + at(50, 600, 500, 300) + ", " +
    image(R"(, "sprite": "test/photo", "color": "#FFFFFF80")") + R"(}, )" + busy("under2", 50, 600) +
    R"(, {"name": "half", )" + at(50, 600, 500, 300) + ", " +
    image(R"(, "sprite": "test/photo", "fill": "horizontal", "fillAmount": 0.5)") + R"(}, {"name": "pie", )" +
    at(60, 620, 300, 300) + ", " + image(R"(, "color": "#20FF20", "fill": "radial", "fillAmount": 0.6)") +
    "}";

// A zoomed picture partly off the canvas, clipped by a mask that is partly off it too.
const std::string kZoomedOffCanvas =
    busy("under", -200, -100) + R"(, {"name": "mask", )" + at(-40.5f, -30.25f, 700, 900) +
    R"(, "components": [{"type": "RectMask"}], "children": [{"name": "zoom", "anchorMin": [0,0], "anchorMax": [0,0], "pivot": [0,0], "pos": [-300.3, -200.7], "size": [600, 500], "scale": [2, 2], )" +
    image(R"(, "sprite": "test/photo")") + R"(}]}, )" + busy("over", -100, 500);

// Cut-out sprites at whole and half pixels, over a photo and each other, some faded or tinted
// (drawn whole), some under a mask, some hanging off the canvas's left or top edge (as a page
// sliding away does), with a plain text.
const std::string kCutouts = [] {
    std::string out =
        R"({"name": "photo", )" + at(0, 0, 700, 500) + ", " + image(R"(, "sprite": "test/photo")") + "}";
    for (int i = 0; i < 16; ++i) {
        const char* members = i % 5 == 3   ? R"(, "sprite": "test/cutout", "color": "#FFFFFFA0")"
                              : i % 5 == 4 ? R"(, "sprite": "test/cutout", "color": "#80FF80")"
                                           : R"(, "sprite": "test/cutout")";
        out += R"(, {"name": "cut", )" +
               at(static_cast<float>(i % 4) * 30.5f + 10, static_cast<float>(i / 4) * 25.0f + 0.5f * (i % 2),
                  40, 40) +
               ", " + image(members) + "}";
    }
    out += R"(, {"name": "mask", )" + at(300, 300, 50, 30) +
           R"(, "components": [{"type": "RectMask"}], "children": [{"name": "cut", )" +
           at(-7.5f, -3, 40, 40) + ", " + image(R"(, "sprite": "test/cutout")") + "}]}";
    const float offCanvas[][2] = {
        {-17.5f, 800}, {-0.5f, 900.25f}, {200, -12.75f}, {-30.3f, -20.6f}, {-20, 950}};
    for (const auto& [x, y] : offCanvas) {
        out += R"(, {"name": "edge", )" + at(x, y, 40, 40) + ", " +
               image(y > 940 ? R"(, "sprite": "test/cutout", "color": "#FFFFFFA0")"
                             : R"(, "sprite": "test/cutout")") +
               "}";
    }
    out +=
        R"(, {"name": "label", )" + at(100.5f, 600, 600, 100) +
        R"(, "components": [{"type": "Text", "text": "Find 5 differences", "fontSize": 64, "color": "#FFFFFF"}]})";
    return out;
}();

// Partly filled pies of translucent sprites, as the calendar's day rings are: at whole and
// fractional places and sizes, from each side, one under a mask and one tinted (drawn as a fan).
const std::string kRadialFills = [] {
    std::string out =
        R"({"name": "photo", )" + at(0, 0, 800, 600) + ", " + image(R"(, "sprite": "test/photo")") + "}";
    const char* amounts[] = {"0.12", "0.33", "0.5", "0.66", "0.9"};
    for (int i = 0; i < 10; ++i) {
        const std::string members = std::string(R"(, "sprite": ")") + (i % 2 ? "test/cutout" : "test/badge") +
                                    R"(", "fill": "radial", "fillAmount": )" + amounts[i % 5] +
                                    R"(, "fillOrigin": )" + std::to_string(i % 4) +
                                    (i == 7 ? R"(, "color": "#FF8080")" : "");
        out +=
            R"(, {"name": "pie", )" +
            at(static_cast<float>(i % 5) * 131.3f + 5, static_cast<float>(i / 5) * 140.5f + 0.25f * (i % 3),
               120.0f + static_cast<float>(i % 3) * 3.4f, 120) +
            ", " + image(members) + "}";
    }
    out += R"(, {"name": "mask", )" + at(300, 320, 70, 50) +
           R"(, "components": [{"type": "RectMask"}], "children": [{"name": "pie", )" +
           at(-20.5f, -10, 120, 120) + ", " +
           image(R"(, "sprite": "test/cutout", "fill": "radial", "fillAmount": 0.7)") + "}]}";
    return out;
}();

// Flat parts stretched far, kept as one row of texels: a dimming veil over the whole canvas,
// a flat slab partly off it, nine-sliced panels with a flat middle (one off the left edge,
// one tinted, which SDL draws), over a busy patch.
const std::string kFlatParts =
    busy("under", 40, 40) + R"(, {"name": "slab", )" + at(-100, 500, 600, 300) + ", " +
    image(R"(, "sprite": "test/slab")") + R"(}, {"name": "veil", "anchorMin": [0,0], "anchorMax": [1,1], )" +
    image(R"(, "sprite": "test/veil")") + R"(}, {"name": "panel", )" + at(-50, 900, 700, 500) + ", " +
    image(R"(, "sprite": "test/panel", "slice": [6,6,6,6])") + R"(}, {"name": "tinted", )" +
    at(500.5f, 1400, 400, 300) + ", " +
    image(R"(, "sprite": "test/panel", "slice": [6,6,6,6], "color": "#C0FFC0")") + "}, " +
    busy("over", 600, 200);

INSTANTIATE_TEST_SUITE_P(
    Render, CanvasShortcutsTest,
    ::testing::Values(
        Case{"window_under_full_screen_picture", kUnderFullScreen.c_str(), true, false, false},
        Case{"framed_picture_over_backdrop", kFramedPicture.c_str(), true, true, false},
        Case{"masked_picture_covers_inside_its_mask", kMaskedCover.c_str(), true, false, false},
        Case{"turned_faded_tinted_and_filled_pictures", kNotQuiteOpaque.c_str(), false, false, false},
        Case{"zoomed_picture_off_the_canvas", kZoomedOffCanvas.c_str(), true, false, false},
        Case{"cutout_sprites_blend_into_the_canvas", kCutouts.c_str(), false, false, true},
        Case{"partly_filled_pies_blend_into_the_canvas", kRadialFills.c_str(), false, false, true},
        Case{"flat_parts_stretched_far_blend_from_one_row", kFlatParts.c_str(), true, false, true}),
    [](const auto& param) { return std::string(param.param.label); });

} // namespace
