/*
 * Draws small JSON scenes into an offscreen canvas and compares single pixels, texture counts or a
 * saved PNG with worked-out values; the letterbox arithmetic is checked on its own, without a
 * renderer. The shared fixture parses a template, instantiates it into its scene, draws one frame
 * and keeps the capture, which the pixel helpers then read, so a render has to come before a pixel
 * check. Roots add up in that scene when a test renders twice. Sprites reach a template through a
 * resolver that is set before rendering and emptied afterwards, because it outlives the test that
 * set it.
 */
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiComponents.h"

#include "TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// An output size in window pixels and the scale and bar widths the fit must give for it.
struct LetterboxCase {
    int width, height;
    float scale, offsetX, offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheCanvasCentredWithBars) {
    const auto& c = GetParam();
    engine::Letterbox box = engine::fitCanvas(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    // The window's centre is the canvas' centre.
    EXPECT_NEAR(box.toCanvasX(c.width / 2.0f), 540.0f, 1e-3);
    // In the tall case the centre is 1200 / 2 = 600; less the bar of 120 and divided by the scale
    // 0.5 that is 960.
    EXPECT_NEAR(box.toCanvasY(c.height / 2.0f), 960.0f, 1e-3);
}

// The smaller of the two ratios wins. For 1920 x 1080 they are 1.78 and 0.5625, so the canvas
// becomes 1080 * 0.5625 = 607.5 wide, and the remaining 1312.5 is split into two bars of 656.25.
INSTANTIATE_TEST_SUITE_P(Render, LetterboxTest,
                         ::testing::Values(LetterboxCase{1080, 1920, 1.0f, 0.0f, 0.0f},
                                           LetterboxCase{540, 960, 0.5f, 0.0f, 0.0f},
                                           // wide window: bars left and right
                                           LetterboxCase{1920, 1080, 0.5625f, 656.25f, 0.0f},
                                           // tall window: bars above and below
                                           LetterboxCase{540, 1200, 0.5f, 0.0f, 120.0f}));

// A scale of 0 could not be divided by on the way back to canvas coordinates, so an output without
// size must give scale 1. This plain test may share the suite name because the parameterized one
// is registered with the prefix "Render/".
TEST(LetterboxTest, EmptyOutputKeepsIdentity) {
    engine::Letterbox box = engine::fitCanvas(0, 0);
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
    EXPECT_FLOAT_EQ(box.toCanvasX(10.0f), 10.0f);
}

// A 200 x 200 square at (100, 100) with the given image members.
std::string square(const std::string& image, const std::string& extra = "") {
    // Both arguments are raw JSON put behind an existing member, so a non-empty one has to start
    // with a comma. The first lands in the Image component, the second in the node itself. The
    // square covers pixels 100 to 299 on both axes.
    return R"({"name": "sq", "anchorMin": [0,0], "pivot": [0,0], "pos": [100,100], "size": [200,200])" +
           extra + R"(, "components": [{"type": "Image")" + image + "}]}";
}

// Renders a template offscreen and reads pixels of the result.
class OffscreenTest : public ::testing::Test {
protected:
    // Component types are registered before any template names them. A fatal failure here keeps
    // GoogleTest from running the test body, so tests may use the renderer without a check.
    void SetUp() override {
        engine::registerUiComponents();
        renderer = engine::Renderer::openOffscreen();
        ASSERT_NE(renderer, nullptr);
    }

    // The return type has to be void, since a failing ASSERT returns without a value. It also
    // leaves only this method, not the test that called it.
    void render(const std::string& rootJson) {
        std::string doc = R"({"template": "Test", "root": )" + rootJson + "}";
        auto parsed = engine::Template::parse(doc, "test");
        ASSERT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        // Adds a root to whatever the scene already holds; a second call in one test draws the
        // earlier roots too, beneath the new one.
        parsed.result->instantiate(scene);
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        engine::drawScene(*renderer, scene);
        // Captured after drawing and before the frame is ended, the order all captures here
        // follow. The surface stays readable after endFrame, until the next capture replaces it.
        shot = renderer->capture();
        renderer->endFrame();
        ASSERT_NE(shot, nullptr);
    }

    // Renders the 200 x 200 square with a 30 x 30 white sprite that has a red 10 px border
    // and the given extra image members.
    void renderWithFrameSprite(const std::string& image) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        // White texels 10 to 19 on both axes leave exactly 10 red ones on each side, so a slice of
        // [10,10,10,10] cuts along the colour change.
        SDL_Rect inner{10, 10, 10, 10};
        SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        auto sprite = engine::Sprite::fromSurface(surface, "test/frame");
        ASSERT_NE(sprite, nullptr);
        engine::sprites::setResolver(
            [sprite](const std::string& key) { return key == "test/frame" ? sprite : nullptr; });
        render(square(R"(, "sprite": "test/frame")" + image));
        // The resolver holds a copy of the sprite pointer; emptying it lets go of that copy and
        // keeps "test/frame" from resolving in later tests.
        engine::sprites::setResolver({});
    }

    // Rows are pitch bytes apart, which may be more than the width times four, so the row is found
    // in bytes before the cast to pixels. Needs a capture, and coordinates inside the canvas:
    // nothing is checked here.
    SDL_Color pixel(int x, int y) const {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        Uint32 v = row[x];
        return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v),
                         static_cast<Uint8>(v >> 24)};
    }

    // The tolerance takes up rounding in blending and scaling. Alpha is not compared.
    void expectPixel(int x, int y, int r, int g, int b, int tolerance = 3) const {
        SDL_Color p = pixel(x, y);
        EXPECT_NEAR(p.r, r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(p.g, g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(p.b, b, tolerance) << "at " << x << "," << y;
    }

    // Members are destroyed in reverse order: the capture first, then the renderer, and the scene
    // it drew last.
    engine::Scene scene;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SurfacePtr shot;
};

// 299 is the last pixel inside the square and 99 the last one before it, so a rect shifted or
// grown to the left by one pixel shows.
TEST_F(OffscreenTest, FlatColourFillsItsRectOnly) {
    render(square(R"(, "color": "#FF0000")"));
    expectPixel(150, 150, 255, 0, 0);
    expectPixel(299, 299, 255, 0, 0);
    expectPixel(301, 150, 0, 0, 0);
    expectPixel(99, 150, 0, 0, 0);
}

// The group stretches over the whole canvas, so the square keeps its place at (100, 100). The
// result is 255 * 0.5 * 128 / 255 = 64.
TEST_F(OffscreenTest, GroupAlphaMultipliesDownTheTree) {
    render(R"({"name": "g", "anchorMin": [0,0], "anchorMax": [1,1],
               "components": [{"type": "Group", "alpha": 0.5}],
               "children": [)" +
           square(R"(, "color": "#FFFFFF80")") + "]}");
    // 0.5 (group) * 0.5 (colour) of white over black.
    expectPixel(150, 150, 64, 64, 64, 4);
}

// Both squares lie on the same spot, one switched off itself, the other below a group with alpha
// 0. Either one drawn by mistake would turn the pixel red or green.
TEST_F(OffscreenTest, InactiveAndInvisibleSubtreesAreNotDrawn) {
    render(
        R"({"name": "all", "anchorMin": [0,0], "anchorMax": [1,1], "children": [)" +
        square(R"(, "color": "#FF0000")", R"(, "active": false)") + "," +
        R"({"name": "hidden", "anchorMin": [0,0], "anchorMax": [1,1], "components": [{"type": "Group", "alpha": 0}],
               "children": [)" +
        square(R"(, "color": "#00FF00")") + "]}]}");
    expectPixel(150, 150, 0, 0, 0);
}

struct FillCase {
    const char* label;
    const char* members;
    int coloured[2]; ///< a point inside the filled part; negative when nothing is filled
    int blank[2];    ///< a point of the rect outside it
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.label;
}

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base and make its members
// ambiguous.
class FillTest : public OffscreenTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, DrawsOnlyTheFilledShare) {
    render(square(std::string(R"(, "color": "#00FF00")") + GetParam().members));
    // A negative point means the case fills nothing, so only the blank point is checked.
    if (GetParam().coloured[0] >= 0) {
        expectPixel(GetParam().coloured[0], GetParam().coloured[1], 0, 255, 0);
    }
    expectPixel(GetParam().blank[0], GetParam().blank[1], 0, 0, 0);
}

// A quarter of 200 px is 50: from the left it covers x 100 to 150, from the right 250 to 300.
// Vertical fills start at the bottom, y 250 to 300, unless the origin is 1. Radial fills turn
// about (200, 200), so points 50 px off it on both axes lie in the middle of a quadrant.
INSTANTIATE_TEST_SUITE_P(
    Render, FillTest,
    ::testing::Values(
        FillCase{"horizontal_left", R"(, "fill": "horizontal", "fillAmount": 0.25)", {110, 200}, {200, 200}},
        FillCase{"horizontal_right",
                 R"(, "fill": "horizontal", "fillAmount": 0.25, "fillOrigin": 1)",
                 {290, 200},
                 {200, 200}},
        FillCase{"vertical_bottom", R"(, "fill": "vertical", "fillAmount": 0.25)", {200, 290}, {200, 200}},
        FillCase{"vertical_top",
                 R"(, "fill": "vertical", "fillAmount": 0.25, "fillOrigin": 1)",
                 {200, 110},
                 {200, 290}},
        // A quarter clockwise from the top: the top-right quadrant only.
        FillCase{"radial_quarter", R"(, "fill": "radial", "fillAmount": 0.25)", {250, 150}, {150, 150}},
        // Three quarters: everything but the top-left quadrant.
        FillCase{
            "radial_three_quarters", R"(, "fill": "radial", "fillAmount": 0.75)", {150, 250}, {150, 150}},
        // From the right side clockwise a quarter: the bottom-right quadrant.
        FillCase{"radial_from_right",
                 R"(, "fill": "radial", "fillAmount": 0.25, "fillOrigin": 1)",
                 {250, 250},
                 {250, 150}},
        FillCase{"nothing_filled", R"(, "fill": "horizontal", "fillAmount": 0)", {-1, -1}, {150, 150}}),
    [](const auto& param) { return std::string(param.param.label); });

// Unturned the bar covers x 340 to 740 and y 940 to 980; turned, x 520 to 560 and y 760 to 1160.
// The first point is covered only after the turn, the second only before it. A quarter turn either
// way looks the same, so the direction is not tested.
TEST_F(OffscreenTest, RotationTurnsTheRectAboutItsPivot) {
    // A 400 x 40 bar centred at (540, 960), turned a quarter: it stands upright.
    render(R"({"name": "bar", "anchorMin": [0,0], "pos": [540,960], "size": [400,40], "rotation": 90,
               "components": [{"type": "Image", "color": "#0000FF"}]})");
    expectPixel(540, 800, 0, 0, 255);
    expectPixel(700, 960, 0, 0, 0);
}

TEST_F(OffscreenTest, MaskClipsItsChildrenButNotItself) {
    // A 200 x 200 mask at (100, 100) over a green backing; its red child is twice as big and
    // reaches from (0, 0) to (400, 400); a nested mask clips the blue grandchild to the overlap.
    render(R"({"name": "frame", "anchorMin": [0,0], "pivot": [0,0], "pos": [100,100], "size": [200,200],
               "components": [{"type": "Image", "color": "#00FF00"}, {"type": "RectMask"}],
               "children": [
                 {"name": "big", "anchorMin": [0,0], "pivot": [0,0], "pos": [-100,-100], "size": [400,400],
                  "components": [{"type": "Image", "color": "#FF0000"}]},
                 {"name": "inner", "anchorMin": [0,0], "pivot": [0,0], "pos": [150,150], "size": [100,100],
                  "components": [{"type": "RectMask"}],
                  "children": [{"name": "blue", "anchorMin": [0,0], "pivot": [0,0], "pos": [-50,-50],
                                "size": [300,300], "components": [{"type": "Image", "color": "#0000FF"}]}]}]})");
    // The red child hides the green backing of its own mask parent here, while at x 99 and y 301
    // it reaches past the mask and must be cut.
    expectPixel(101, 101, 255, 0, 0);
    expectPixel(99, 150, 0, 0, 0);
    expectPixel(150, 301, 0, 0, 0);
    expectPixel(260, 260, 0, 0, 255);
    expectPixel(298, 298, 0, 0, 255);
    // The inner mask spans 250 to 350 and the outer one ends at 300, so only 250 to 300 is left.
    // Were the inner clip to replace the outer one instead of narrowing it, this pixel would be
    // blue.
    expectPixel(320, 320, 0, 0, 0);
    // The clip is lifted after the mask: a later root draws everywhere again.
    render(
        R"({"name": "after", "anchorMin": [0,0], "anchorMax": [1,1], "components": [{"type": "Image", "color": "#FFFFFF"}]})");
    expectPixel(10, 10, 255, 255, 255);
    expectPixel(1070, 1900, 255, 255, 255);
}

// Stretched without slicing, the border would grow to 10 * 200 / 30 = 67 px and the pixel at x 115
// would be red.
TEST_F(OffscreenTest, SpriteIsTintedAndNineSliceKeepsItsCorners) {
    // Sliced to 200 x 200 the border stays 10 px wide, and the tint multiplies it.
    renderWithFrameSprite(R"(, "color": "#FFFF00", "slice": [10,10,10,10])");
    expectPixel(105, 200, 255, 0, 0);   // left border, red times yellow
    expectPixel(115, 200, 255, 255, 0); // centre, white times yellow
    expectPixel(200, 295, 255, 0, 0);   // bottom border
}

TEST_F(OffscreenTest, AFilledNineSliceKeepsItsLeadingBorderAndCutsTheRest) {
    // Sliced to 200 x 200 and filled 30 % from the left: the left border stays 10 px wide,
    // the middle is white up to x = 160, nothing after it.
    renderWithFrameSprite(R"(, "slice": [10,10,10,10], "fill": "horizontal", "fillAmount": 0.3)");
    expectPixel(105, 200, 255, 0, 0);     // left border at its own width
    expectPixel(115, 200, 255, 255, 255); // middle
    // Squeezing the whole nine-slice into the 60 px that are filled would put the right border at
    // x 150 to 160 and make this pixel red.
    expectPixel(158, 200, 255, 255, 255); // still the middle, not a stretched border
    expectPixel(158, 105, 255, 0, 0);     // top border runs along the kept part
    expectPixel(162, 200, 0, 0, 0);       // past the fill
    expectPixel(295, 200, 0, 0, 0);       // the right border is not drawn
}

// White times 0x80 gives 128; a tint applied both to the texture and to the fan would give 64.
// Half a turn clockwise from the top is the right half, so x 250 is filled and x 150 is not.
TEST_F(OffscreenTest, RadialFillOfASpriteIsTintedOnce) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    auto sprite = engine::Sprite::fromSurface(surface, "test/white");
    engine::sprites::setResolver([sprite](const std::string&) { return sprite; });
    render(square(R"(, "sprite": "test/white", "color": "#8080FF", "fill": "radial", "fillAmount": 0.5)"));
    engine::sprites::setResolver({});
    expectPixel(250, 200, 128, 128, 255);
    expectPixel(150, 200, 0, 0, 0);
}

TEST_F(OffscreenTest, SteadyTintIsBakedAndLooksTheSame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 255, 255));
    auto sprite = engine::Sprite::fromSurface(surface, "test/tint");
    engine::sprites::setResolver([sprite](const std::string&) { return sprite; });
    render(square(R"(, "sprite": "test/tint", "color": "#80FF0080")"));
    // Read before the loop below, which replaces the capture with that of a later frame.
    SDL_Color first = pixel(200, 200);
    // The tinted copy must already exist after the first frame, otherwise the comparison below
    // would not be about baked copies.
    EXPECT_EQ(renderer->textures().tintedSize(), 1u);
    // Later frames draw the baked copy: the same colours.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        engine::drawScene(*renderer, scene);
        shot = renderer->capture();
        renderer->endFrame();
    }
    engine::sprites::setResolver({});
    SDL_Color later = pixel(200, 200);
    EXPECT_NEAR(first.r, 50, 2); // 200 * 0.5 (tint) * 0.5 (alpha)
    EXPECT_NEAR(first.g, 50, 2);
    EXPECT_NEAR(first.b, 0, 2);
    EXPECT_NEAR(later.r, first.r, 2);
    EXPECT_NEAR(later.g, first.g, 2);
    EXPECT_NEAR(later.b, first.b, 2);
}

TEST_F(OffscreenTest, SteadyScaledSpritesUseACopyThatFollowsSpriteChanges) {
    auto solid = [](Uint8 r, Uint8 g, Uint8 b, const char* key) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        return engine::Sprite::fromSurface(s, key);
    };
    auto red = solid(255, 0, 0, "test/red");
    // Captured by reference, so the resolver does not own the sprite and cannot keep it alive once
    // it is replaced.
    engine::sprites::setResolver([&](const std::string&) { return red; });
    render(square(R"(, "sprite": "test/red")"));
    auto frame = [&] {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        engine::drawScene(*renderer, scene);
        shot = renderer->capture();
        renderer->endFrame();
    };
    // With the frame drawn by render this makes three unchanged ones, enough repetition for a
    // pre-scaled copy to take over from direct scaling. The edge pixels then show whether that
    // copy has the exact size.
    frame();
    frame();
    expectPixel(200, 200, 255, 0, 0);
    expectPixel(299, 299, 255, 0, 0);
    expectPixel(301, 200, 0, 0, 0);
    // A new picture in place of the old one, which dies: its scaled copy must go with it.
    scene.root(0).get<engine::Image>()->setSprite(solid(0, 0, 255, "test/blue"));
    // setSprite has already taken the picture away from the image, so this gives up the test's
    // last reference to it. A scaled copy kept beyond that would show up as red below.
    red.reset();
    engine::sprites::setResolver({});
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    expectPixel(200, 200, 0, 0, 255);
}

TEST_F(OffscreenTest, AfterAWindowClosesTheTexturesItAloneDrewAreFreedWithTheNextFrame) {
    auto solid = [](const char* key) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 80, 120, 200));
        return engine::Sprite::fromSurface(s, key);
    };
    auto under = solid("test/under");
    auto window = solid("test/window");
    // Any key but "test/under" gets the window's picture. The lambda refers to locals, so it must
    // be removed before they go; later frames draw without it.
    engine::sprites::setResolver(
        [&](const std::string& key) { return key == "test/under" ? under : window; });
    render(R"({"name": "all", "anchorMin": [0,0], "anchorMax": [1,1], "children": [
        {"name": "under", "size": [300, 300], "components": [{"type": "Image", "sprite": "test/under"}]},
        {"name": "window", "size": [500, 400], "children": [
            {"name": "panel", "anchorMin": [0,0], "anchorMax": [1,1], "components": [{"type": "Image", "sprite": "test/window"}]},
            {"name": "title", "size": [400, 80], "components": [{"type": "Text", "text": "Settings", "fontSize": 48}]}]}]})");
    engine::sprites::setResolver({});
    auto frame = [&] {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        engine::drawScene(*renderer, scene);
        renderer->endFrame();
    };
    frame();
    // Two pictures and one title have been drawn, so a wrong count here would make the later ones
    // meaningless.
    ASSERT_EQ(renderer->textures().size(), 2u);
    ASSERT_EQ(renderer->texts().size(), 1u);

    // Hidden without a release, the window's textures wait to be drawn again.
    scene.find("window")->setActive(false);
    // A frame in which something is merely absent must not free it, or a window that is hidden and
    // shown again would have to build its textures anew.
    frame();
    EXPECT_EQ(renderer->textures().size(), 2u);
    EXPECT_EQ(renderer->texts().size(), 1u);

    // Called once the window is hidden, since a window still active would be drawn again and keep
    // its textures. The counts are read after one more frame, which settles what is still in use.
    renderer->releaseUndrawn();
    frame();
    EXPECT_EQ(renderer->textures().size(), 1u) << "only the picture under the window is still drawn";
    EXPECT_EQ(renderer->texts().size(), 0u);
}

TEST_F(OffscreenTest, OnlyAnOpaqueFullCanvasBackdropSkipsTheClear) {
    render(
        R"({"name": "bg", "anchorMin": [0,0], "anchorMax": [1,1], "components": [{"type": "Image", "color": "#102030"}]})");
    EXPECT_TRUE(engine::sceneCoversCanvas(*renderer, scene));
    scene.root(0).get<engine::Image>()->setColor({1, 1, 1, 0.5f});
    EXPECT_FALSE(engine::sceneCoversCanvas(*renderer, scene));
    // The colour is made opaque again first, so that the size alone decides the next answer: 1000
    // of 1080 px leaves a strip of 80 uncovered.
    scene.root(0).get<engine::Image>()->setColor({1, 1, 1, 1});
    scene.root(0).setSize({1000, 1920});
    EXPECT_FALSE(engine::sceneCoversCanvas(*renderer, scene));
}

TEST_F(OffscreenTest, LatinAndCyrillicTextsDraw) {
    render(R"({"name": "t", "anchorMin": [0,0], "pivot": [0,0], "pos": [0,0], "size": [1080,200],
               "components": [{"type": "Text", "text": "Привет Hello", "fontSize": 80, "color": "#FFFFFF"}]})");
    int lit = 0;
    // Every second pixel in both directions gives 540 * 100 = 54000 samples. The upper limit of
    // 27000 is half of them, which a filled box would exceed.
    for (int x = 0; x < 1080; x += 2) {
        for (int y = 0; y < 200; y += 2) {
            lit += pixel(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500) << "glyphs should cover part of the text rect";
    EXPECT_LT(lit, 1080 * 200 / 4 / 2) << "a text is not a filled box";
    EXPECT_EQ(renderer->texts().size(), 1u);
}

// A centred one-line text much wider than its 500 px box at (290, 0): drawn as it is, it spills
// over both sides; asked to shrink, it keeps inside the box and still draws its glyphs.
class ShrinkToFitTest : public OffscreenTest, public ::testing::WithParamInterface<bool> {};

// The box takes x 290 to 789, the middle of the canvas, so a centred text that is too wide has 290
// px on each side to spill into.
TEST_P(ShrinkToFitTest, AShrinkingTextStaysInsideItsBoxWhereAPlainOneSpills) {
    const bool shrink = GetParam();
    render(std::string(R"({"name": "t", "anchorMin": [0,0], "pivot": [0,0], "pos": [290,0], "size": [500,120],
               "components": [{"type": "Text", "text": "Новогодний альбом", "fontSize": 80, "color": "#FFFFFF",
               "shrinkToFit": )") +
           (shrink ? "true" : "false") + "}]}");
    int inside = 0, outside = 0;
    for (int x = 0; x < 1080; ++x) {
        for (int y = 0; y < 120; y += 2) {
            if (pixel(x, y).r > 128) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment lands in the chosen one.
                ++(x >= 290 && x < 790 ? inside : outside);
            }
        }
    }
    // Checked for both cases: a shrinking text that drew nothing at all would otherwise pass with
    // no pixel outside.
    EXPECT_GT(inside, 300);
    if (shrink) {
        EXPECT_EQ(outside, 0);
    } else {
        EXPECT_GT(outside, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Render, ShrinkToFitTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Shrinking" : "Plain"; });

TEST_F(OffscreenTest, ScreenshotIsAReadablePng) {
    render(square(R"(, "color": "#3366FF")"));
    const testsupport::TempFolder scratch("render_test");
    const auto file = scratch / "shot.png";
    ASSERT_TRUE(renderer->savePng(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, engine::kCanvasWidth);
    EXPECT_EQ(loaded->h, engine::kCanvasHeight);
    // A loaded PNG may come in another pixel layout, such as three bytes per pixel, so it is
    // converted before being read as 32-bit values.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Pixel (150, 150): the pitch counts bytes, and dividing by 4 turns the row offset into
    // pixels. The mask below drops the alpha byte.
    Uint32 v = static_cast<const Uint32*>(argb->pixels)[150 * argb->pitch / 4 + 150];
    EXPECT_EQ(v & 0xFFFFFF, 0x3366FFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

} // namespace
