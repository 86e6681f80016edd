/*
 * Turns a postcard recipe into a picture, optionally with one large subject. composePostcard
 * builds an ordinary scene, removes the items that would clash with the subject and appends the
 * subject last. renderPostcard relies on that position: it paints the backdrop, then the items in
 * list order, slipping fog in just before the last one, and finishes with the atmosphere and the
 * other weather. Subject and weather draw from separate random streams, both derived from the
 * recipe's seed.
 */
#include "levelgen/Postcard.h"

#include "Items.h"
#include "Themes.h"
#include "levelgen/Generator.h"
#include "levelgen/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tools::levelgen {
namespace {

// Boxes that are apart or merely touch give 0. Both sides must be tested, since two negative
// lengths would multiply to a positive area. Spans 0 to 10 and 6 to 16 overlap by 10 - 6 = 4.
double overlapArea(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// `recipe.subject` must be set, because it is dereferenced unchecked. Size and bottom are
// fractions of the scene's height: 0.5 in a scene 600 high gives 300. The calls that use `random`
// run in a fixed order, so adding or moving one changes the later results for the same seed.
Item subjectOf(const Scene& scene, const PostcardRecipe& recipe, Random& random) {
    const Backdrop& backdrop = backdropOf(scene);
    Item item;
    item.kind = *recipe.subject;
    item.size = recipe.subjectSize * scene.height;
    item.bottom = recipe.subjectBottom * scene.height;
    // A little off the exact middle reads as a picture rather than a specimen.
    item.x = scene.width * random.range(0.44, 0.56);
    item.layer = 1;
    item.depth = item.bottom;
    item.main = naturalColor(scene.theme, backdrop, item.kind, random);
    item.accent = naturalColor(scene.theme, backdrop, item.kind, random);
    // The overrides replace the accent after it was picked, so the calls on `random` stay the same
    // for every kind.
    if (item.kind == Kind::Window) {
        item.accent = backdrop.glass;
    }
    item.snowy = backdrop.season == Season::Winter && backdrop.setting == Setting::Outdoor;
    if (item.kind == Kind::Pine && backdrop.season != Season::Winter) {
        item.accent = {0.6, 0.38, 0.2};
    }
    item.mirrored = random.chance(0.5);
    item.detail = true;
    return item;
}

void drawRain(cairo_t* cr, const Scene& scene, Random& random) {
    cairo_rectangle(cr, 0, 0, scene.width, scene.height);
    cairo_set_source_rgba(cr, 0.35, 0.42, 0.55, 0.22);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, 0.7);
    // The streaks form one path with one stroke, so crossings do not become more opaque. Each
    // leans right by 0.3 of its length, and starting up to 40 left of and 30 above the picture
    // keeps those edges covered.
    for (int i = 0; i < 260; ++i) {
        const double x = random.range(-40, scene.width);
        const double y = random.range(-30, scene.height);
        const double length = random.range(18, 34);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length * 0.3, y + length);
    }
    cairo_stroke(cr);
}

void drawSnowfall(cairo_t* cr, const Scene& scene, Random& random) {
    for (int i = 0; i < 220; ++i) {
        // Each flake is filled on its own because its opacity differs; the fill also empties the
        // path, so no line joins it to the next.
        const double r = random.range(2.5, 7.0);
        cairo_arc(cr, random.unit() * scene.width, random.unit() * scene.height, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, random.range(0.7, 0.95));
        cairo_fill(cr);
    }
}

// Fog thickens towards the horizon and thins out at the bottom, so the subject in front stays clear.
void drawFog(cairo_t* cr, const Scene& scene, Random& random) {
    const double h = scene.height;
    const double horizon = backdropOf(scene).horizon * h;
    cairo_pattern_t* fog = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fog, 0, 0.93, 0.95, 0.97, 0.25);
    cairo_pattern_add_color_stop_rgba(fog, horizon / h, 0.93, 0.95, 0.97, 0.7);
    // With the horizon at 0.5 the opacity falls from 0.7 there to 0.15 at 0.8. The cap keeps the
    // stop within the gradient when the horizon is below 0.7 of the height.
    cairo_pattern_add_color_stop_rgba(fog, std::min(1.0, horizon / h + 0.3), 0.93, 0.95, 0.97, 0.15);
    cairo_pattern_add_color_stop_rgba(fog, 1, 0.93, 0.95, 0.97, 0.0);
    cairo_rectangle(cr, 0, 0, scene.width, h);
    cairo_set_source(cr, fog);
    cairo_fill(cr);
    cairo_pattern_destroy(fog);
    // Adds six flat, wide banks centred within 12% of the height from the horizon.
    for (int i = 0; i < 6; ++i) {
        const double y = horizon + random.range(-0.12, 0.12) * h;
        const double x = random.range(-0.2, 0.8) * scene.width;
        cairo_save(cr);
        cairo_translate(cr, x + 0.25 * scene.width, y);
        cairo_scale(cr, 0.3 * scene.width, 0.035 * h);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.96, 0.97, 0.98, 0.45);
        cairo_fill(cr);
    }
}

} // namespace

Scene composePostcard(const PostcardRecipe& recipe) {
    LevelRecipe level;
    level.theme = recipe.theme;
    level.backdrop = recipe.backdrop;
    level.difficulty = 0.3;
    Scene scene = composeScene(level, recipe.seed);
    if (!recipe.subject) {
        return scene;
    }
    Random random(recipe.seed ^ 0x5EED5EEDull);
    const Item subject = subjectOf(scene, recipe, random);
    const Box box = boxOf(subject);
    // Whatever the subject would mostly cover goes, and so does anything standing in front of it:
    // nothing may hide the picture's star.
    std::erase_if(scene.items, [&](const Item& item) {
        // `covered` is the hidden share of the other item's own area, not of the subject's. The
        // floor of 1.0 avoids dividing by zero for an empty box.
        const Box other = boxOf(item);
        const double covered = overlapArea(box, other) / std::max(1.0, other.w * other.h);
        // Fixed kinds go only when more than 60% covered. Others go above 25%, or at the slightest
        // overlap if they stand far enough forward: for a subject with bottom 500 and size 300,
        // that means a bottom below 470.
        return !kindInfo(item.kind).fixed
                   ? covered > 0.25 || (covered > 0 && item.bottom > subject.bottom - 0.1 * subject.size)
                   : covered > 0.6;
    });
    // Added after the clearing, so the subject cannot remove itself, and last, so it is drawn over
    // the other items.
    scene.items.push_back(subject);
    return scene;
}

detector::Image renderPostcard(const PostcardRecipe& recipe) {
    const Scene scene = composePostcard(recipe);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceGuard(surface,
                                                                                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface);
    // Declared after the surface's guard, so the context is destroyed before the surface it draws
    // on.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> contextGuard(cr, cairo_destroy);
    drawBackdrop(cr, scene);
    // Fog hangs between the place and its subject, which stands clear in front; rain and snow
    // fall over everything.
    const bool fogBehind = recipe.weather == Weather::Fog && recipe.subject && !scene.items.empty();
    Random random(recipe.seed ^ 0xFA11ull);
    for (size_t i = 0; i < scene.items.size(); ++i) {
        // With a subject, the last item is the subject itself, so the fog covers everything
        // painted before it.
        if (fogBehind && i + 1 == scene.items.size()) {
            drawFog(cr, scene, random);
        }
        drawItem(cr, scene.items[i]);
    }
    drawAtmosphere(cr, scene);
    switch (recipe.weather) {
    case Weather::Rain:
        drawRain(cr, scene, random);
        break;
    case Weather::Snowfall:
        drawSnowfall(cr, scene, random);
        break;
    case Weather::Fog:
        // Fog already painted behind the subject must not be laid over it a second time.
        if (!fogBehind) {
            drawFog(cr, scene, random);
        }
        break;
    case Weather::Clear:
        break;
    }
    // Cairo requires a flush before the pixels are read directly. The stride is passed along
    // because a row may take more bytes than its pixels need.
    cairo_surface_flush(surface);
    return detector::fromCairoData(cairo_image_surface_get_data(surface), scene.width, scene.height,
                                   cairo_image_surface_get_stride(surface));
}

} // namespace tools::levelgen
