/*
 * Paints everything behind a scene's items with cairo, and answers what terrain lies at a point of
 * that painting. drawBackdrop picks one painter by setting, and the painter works from back to
 * front, so later layers hide the lower edges of earlier ones. One random stream, seeded from the
 * scene, runs through the painters that take it, so an added or moved draw changes what follows
 * it. terrainAt repeats the painters' geometry as formulas, partly through lakeShore and pierLine,
 * so the two must change together. drawAtmosphere is a separate step that tints whatever is
 * already drawn.
 */
#include "Items.h"
#include "Paint.h"
#include "Themes.h"

#include <cmath>

namespace tools::levelgen {
namespace {

void verticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom, double w) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the source, so only this function's reference is
    // given up here.
    cairo_pattern_destroy(gradient);
}

// Each hill is one curve from base to base with control points 0.6 to 1.0 of `height` up. Such a
// curve climbs to three quarters of its control points, so a `height` of 120 gives hills 54 to 90
// tall.
void hills(cairo_t* cr, double w, double base, double height, Color c, Random& random) {
    cairo_move_to(cr, 0, base);
    double x = 0;
    while (x < w) {
        const double step = random.range(160, 320);
        cairo_curve_to(cr, x + step * 0.3, base - height * random.range(0.6, 1.0), x + step * 0.7,
                       base - height * random.range(0.6, 1.0), x + step, base);
        x += step;
    }
    // The strip 4 below the base reaches under the wavy ground edge that the callers draw over it,
    // so no sky shows in the dips.
    cairo_line_to(cr, w, base + 4);
    cairo_line_to(cr, 0, base + 4);
    cairo_close_path(cr);
    fillPlain(cr, c);
}

void stars(cairo_t* cr, double w, double h, Random& random) {
    for (int i = 0; i < 120; ++i) {
        ellipsePath(cr, random.range(0, w), random.range(0, h), random.range(0.8, 2.0),
                    random.range(0.8, 2.0));
    }
    fillPlain(cr, {0.95, 0.95, 1.0}, 0.85);
}

// The paler, taller row comes first so that the darker one stands in front. With a base of 500 the
// back peaks rise 119 to 170 and the front ones 84 to 120.
void mountains(cairo_t* cr, double w, double base, const Backdrop& b, Random& random) {
    for (int band = 0; band < 2; ++band) {
        const Color c = band == 0 ? lighter(b.far, 0.35) : b.far;
        const double peak = band == 0 ? 0.34 : 0.24;
        double x = -80;
        while (x < w) {
            const double half = random.range(110, 200);
            const double top = base - base * random.range(peak * 0.7, peak);
            cairo_move_to(cr, x, base + 4);
            cairo_line_to(cr, x + half, top);
            cairo_line_to(cr, x + 2 * half, base + 4);
            cairo_close_path(cr);
            fillPlain(cr, c);
            // A snow cap on each peak.
            const double cap = (base - top) * 0.28;
            // The cap takes the top 28% of the peak, and similar triangles put its lower corners
            // on the slopes: a peak 100 tall and 150 to each side gets a cap 28 deep and 42 to
            // each side.
            cairo_move_to(cr, x + half, top);
            cairo_line_to(cr, x + half + cap * half / (base - top), top + cap);
            cairo_line_to(cr, x + half, top + cap * 0.8);
            cairo_line_to(cr, x + half - cap * half / (base - top), top + cap);
            cairo_close_path(cr);
            fillPlain(cr, {0.98, 0.99, 1.0});
            // The step is at most 1.6 half widths, less than the full width of 2, so neighbouring
            // peaks overlap and leave no gap.
            x += half * random.range(1.1, 1.6);
        }
    }
}

void skyline(cairo_t* cr, double w, double base, const Backdrop& b, Random& random) {
    for (double x = -20; x < w; x += random.range(80, 130)) {
        const double bw = random.range(64, 110);
        const double bh = random.range(base * 0.22, base * 0.5);
        cairo_rectangle(cr, x, base - bh, bw, bh + 2);
        fillPlain(cr, b.far);
        for (double wy = base - bh + 14; wy < base - 16; wy += 26) {
            // The limits keep windows at least 6 from the right wall: a building 64 wide gets two
            // columns, one of 110 gets four.
            for (double wx = x + 10; wx < x + bw - 16; wx += 22) {
                cairo_rectangle(cr, wx, wy, 10, 12);
            }
        }
        fillPlain(cr, b.stars ? Color{1.0, 0.86, 0.45} : lighter(b.far, 0.3), b.stars ? 0.8 : 0.7);
    }
}

void woods(cairo_t* cr, double w, double base, const Backdrop& b, Random& random) {
    // The far trees are one united shape, so no outline shows between them.
    for (double x = -30; x < w + 30; x += random.range(34, 56)) {
        const double r = random.range(30, 52);
        ellipsePath(cr, x, base - r * 0.6, r, r);
    }
    // Crowns at most 56 apart and at least 60 across meet, but sky would show between their round
    // undersides; this strip closes those gaps.
    cairo_rectangle(cr, 0, base - 20, w, 24);
    fillPlain(cr, b.far);
}

void dunes(cairo_t* cr, double w, double base, const Backdrop& b, Random& random) {
    for (int band = 0; band < 2; ++band) {
        hills(cr, w, base + band * 10, base * (band == 0 ? 0.2 : 0.12),
              band == 0 ? lighter(b.far, 0.2) : b.far, random);
    }
}

// Where a mountain lake meets the near shore: a gentle wave across the picture.
double lakeShore(double w, double h, double horizon, double x) {
    return horizon + (h - horizon) * 0.5 + 16 * std::sin(x / w * 5.2 + 0.8) - 6;
}

// The edge between sea and quay, such as 760 for a horizon of 400 and a height of 1000; shared by
// the harbour drawing and terrainAt.
double pierLine(double h, double horizon) {
    return horizon + (h - horizon) * 0.6;
}

void seaBand(cairo_t* cr, double w, double top, double bottom, const Backdrop& b, Random& random) {
    verticalGradient(cr, top, bottom, b.far, lighter(b.far, 0.25), w);
    for (int i = 0; i < 18; ++i) {
        const double x = random.range(0, w);
        const double y = random.range(top + 6, bottom - 4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + random.range(20, 50), y);
    }
    strokeLine(cr, lighter(b.far, 0.6), 3);
}

// Adds the marks of one ground type over ground that the caller has already filled, except for the
// harbour, which fills its own area. `horizon` is where the ground begins, so spaceBackdrop passes
// its own ground line.
void groundTexture(cairo_t* cr, double w, double h, double horizon, const Backdrop& b, Random& random) {
    switch (b.ground) {
    case Ground::Grass:
        for (int i = 0; i < 110; ++i) {
            const double x = random.range(0, w);
            const double y = random.range(horizon + 10, h);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.range(-4, 4), y - random.range(6, 12));
        }
        strokeLine(cr, b.pattern, 2);
        break;
    case Ground::Field:
        for (int i = 1; i < 9; ++i) {
            // Squaring t packs the furrows near the horizon for perspective: on ground 810 deep
            // they lie 10, 40, 90 and so on down to 640 below it.
            const double t = i / 9.0;
            const double y = horizon + (h - horizon) * t * t;
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, w * 0.3, y - 8, w * 0.7, y + 8, w, y);
        }
        strokeLine(cr, b.pattern, 3);
        break;
    case Ground::Sand:
    case Ground::Desert:
        for (int i = 0; i < 170; ++i) {
            ellipsePath(cr, random.range(0, w), random.range(horizon + 8, h), 1.6, 1.6);
        }
        fillPlain(cr, b.pattern);
        if (b.ground == Ground::Desert) {
            for (int i = 0; i < 7; ++i) {
                const double y = random.range(horizon + 30, h - 10);
                const double x = random.range(-100, w - 100);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 60, y - 10, x + 140, y - 10, x + 200, y);
            }
            strokeLine(cr, b.pattern, 2.5);
        }
        break;
    case Ground::Snow:
        for (int i = 0; i < 8; ++i) {
            ellipsePath(cr, random.range(0, w), random.range(horizon + 20, h), random.range(60, 140),
                        random.range(8, 16));
        }
        fillPlain(cr, b.pattern, 0.45);
        break;
    case Ground::Street: {
        // The pavement keeps the ground colour already there, and kerb and road are painted below
        // it. Between a horizon of 400 and a bottom of 1000 the kerb is at 616, the road starts at
        // 624 and its dashes lie at about 827.
        const double kerb = horizon + (h - horizon) * 0.36;
        for (double x = 0; x < w; x += 52) {
            cairo_move_to(cr, x, horizon);
            cairo_line_to(cr, x - 18, kerb);
        }
        strokeLine(cr, darker(b.groundTop, 0.12), 2);
        cairo_rectangle(cr, 0, kerb, w, 8);
        fillPlain(cr, lighter(b.groundBottom, 0.3));
        verticalGradient(cr, kerb + 8, h, b.pattern, darker(b.pattern, 0.15), w);
        for (double x = 20; x < w; x += 140) {
            cairo_rectangle(cr, x, kerb + (h - kerb) * 0.55, 70, 8);
        }
        fillPlain(cr, {0.98, 0.96, 0.86});
        break;
    }
    case Ground::Lake: {
        const double shore = lakeShore(w, h, horizon, 0);
        cairo_move_to(cr, 0, horizon);
        cairo_line_to(cr, w, horizon);
        for (double x = w; x >= 0; x -= 20) {
            cairo_line_to(cr, x, lakeShore(w, h, horizon, x));
        }
        cairo_close_path(cr);
        cairo_pattern_t* water = cairo_pattern_create_linear(0, horizon, 0, shore);
        const Color deep = mix(b.far, {0.3, 0.6, 0.85}, 0.6);
        cairo_pattern_add_color_stop_rgb(water, 0, deep.r, deep.g, deep.b);
        const Color near = lighter(deep, 0.25);
        cairo_pattern_add_color_stop_rgb(water, 1, near.r, near.g, near.b);
        cairo_set_source(cr, water);
        cairo_fill(cr);
        cairo_pattern_destroy(water);
        for (int i = 0; i < 14; ++i) {
            const double x = random.range(0, w - 50);
            // Marks end at least 6 short of the right edge and lie at least 24 above the shore at
            // their start, which leaves room for the shore's slope.
            const double y = random.range(horizon + 8, lakeShore(w, h, horizon, x) - 24);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.range(20, 44), y);
        }
        strokeLine(cr, lighter(deep, 0.55), 2.5);
        // Reeds and stones along the shore, so that the line where land begins reads at once.
        for (double x = random.range(10, 60); x < w; x += random.range(70, 150)) {
            const double y = lakeShore(w, h, horizon, x) + 4;
            for (int r = -2; r <= 2; ++r) {
                cairo_move_to(cr, x + r * 4, y);
                cairo_line_to(cr, x + r * 6, y - random.range(14, 26));
            }
        }
        strokeLine(cr, darker(b.groundTop, 0.3), 2.5);
        break;
    }
    case Ground::Harbour: {
        const double pier = pierLine(h, horizon);
        seaBand(cr, w, horizon, pier, b, random);
        verticalGradient(cr, pier, h, b.groundTop, b.groundBottom, w);
        for (double y = pier + 18; y < h; y += 22) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        strokeLine(cr, b.pattern, 2);
        for (double x = 30; x < w; x += 160) {
            cairo_rectangle(cr, x, pier - 6, 16, 26);
        }
        fillFlat(cr, b.pattern, 2);
        break;
    }
    case Ground::Cobbles:
        for (double y = horizon + 12; y < h; y += 26) {
            // Rows are 26 apart, so the remainder by 52 changes halves from row to row, and
            // alternate rows move by half a stone. From a horizon of 400, rows 412, 438 and 464
            // leave 48, 22 and 48, so they shift by 22, 0 and 22.
            const double shift = std::fmod(y, 52) < 26 ? 0 : 22;
            for (double x = -20 + shift; x < w; x += 44) {
                roundRectPath(cr, x + 2, y, 38, 20, 8);
            }
        }
        setColor(cr, b.pattern);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case Ground::MoonDust:
        for (int i = 0; i < 9; ++i) {
            ellipsePath(cr, random.range(0, w), random.range(horizon + 14, h - 8), random.range(20, 50),
                        random.range(5, 10));
        }
        fillPlain(cr, darker(b.groundTop, 0.2));
        break;
    // No marks here: roomBackdrop draws its own floor boards.
    case Ground::Floor:
        break;
    }
}

// A trodden path from the near edge of the picture to the focal group, widening towards the viewer.
void path(cairo_t* cr, const Scene& scene, const Backdrop& b, Random& random) {
    const bool trodden = b.ground == Ground::Grass || b.ground == Ground::Field || b.ground == Ground::Snow ||
                         b.ground == Ground::Desert || b.ground == Ground::Sand;
    // A negative focusX switches the path off, and a focus within 20 of the bottom leaves no room
    // for its curves.
    if (scene.focusX < 0 || !trodden || scene.focusY >= scene.height - 20) {
        return;
    }
    const double w = scene.width;
    const double h = scene.height;
    const double fx = scene.focusX;
    const double fy = scene.focusY - 6;
    // The near end is pulled towards the middle of the picture: with a width of 1000 and a focus
    // at 800 it lies at 605, give or take 60.
    const double nearX = w / 2 + (fx - w / 2) * 0.35 + random.range(-60, 60);
    const double farHalf = 26;
    const double nearHalf = 120;
    cairo_move_to(cr, fx - farHalf, fy);
    cairo_curve_to(cr, fx - farHalf - 10, fy + (h - fy) * 0.45, nearX - nearHalf + 30, h - (h - fy) * 0.3,
                   nearX - nearHalf, h + 2);
    cairo_line_to(cr, nearX + nearHalf, h + 2);
    cairo_curve_to(cr, nearX + nearHalf - 30, h - (h - fy) * 0.3, fx + farHalf + 10, fy + (h - fy) * 0.45,
                   fx + farHalf, fy);
    cairo_close_path(cr);
    const Color earth = b.ground == Ground::Snow ? Color{0.86, 0.9, 0.96}
                        : b.ground == Ground::Desert || b.ground == Ground::Sand
                            ? darker(b.groundTop, 0.08)
                            : mix(b.groundTop, {0.9, 0.8, 0.6}, 0.6);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, fy, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0, earth.r, earth.g, earth.b);
    const Color nearEarth = darker(earth, 0.06);
    cairo_pattern_add_color_stop_rgb(fill, 1, nearEarth.r, nearEarth.g, nearEarth.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Stepping stones and pebbles along it, smaller with distance.
    for (int i = 0; i < 14; ++i) {
        const double t = random.unit();
        const double y = fy + (h - fy) * t;
        // The half width is interpolated between the two ends and pebbles keep within 80% of it:
        // halfway down it is 73, so a pebble's centre lies up to 58 from the centre line.
        const double half = farHalf + (nearHalf - farHalf) * t;
        const double cx = fx + (nearX - fx) * t + random.range(-0.8, 0.8) * half;
        const double r = 2 + 6 * t;
        ellipsePath(cr, cx, y, r * 1.6, r);
    }
    fillPlain(cr, darker(earth, 0.18));
}

void outdoorBackdrop(cairo_t* cr, const Scene& scene, const Backdrop& b, Random& random) {
    const double w = scene.width;
    const double h = scene.height;
    const double horizon = h * b.horizon;
    // The sky goes 4 below the horizon because the ground's top edge waves by up to 4 either way,
    // and bare canvas would show in its dips.
    verticalGradient(cr, 0, horizon + 4, b.skyTop, b.skyBottom, w);
    if (b.stars) {
        stars(cr, w, horizon * 0.8, random);
    }
    switch (b.farLayer) {
    case FarLayer::Hills:
        hills(cr, w, horizon + 2, h * 0.12, b.far, random);
        break;
    case FarLayer::Mountains:
        mountains(cr, w, horizon + 2, b, random);
        break;
    case FarLayer::Skyline:
        skyline(cr, w, horizon + 2, b, random);
        break;
    case FarLayer::Dunes:
        dunes(cr, w, horizon + 2, b, random);
        break;
    case FarLayer::Woods:
        woods(cr, w, horizon + 2, b, random);
        break;
    case FarLayer::Sea:
        // terrainAt repeats the 0.18 used here. A harbour is left out because its own sea begins
        // at the horizon.
        if (b.ground != Ground::Harbour) {
            seaBand(cr, w, horizon - h * 0.18, horizon + 2, b, random);
        }
        break;
    case FarLayer::None:
        break;
    }
    // The harbour fills everything below the horizon itself, so the wavy ground is skipped.
    if (b.ground == Ground::Harbour) {
        groundTexture(cr, w, h, horizon, b, random);
        return;
    }
    cairo_move_to(cr, 0, horizon);
    for (double x = 0; x <= w; x += 40) {
        // terrainAt tests against the same wave, so the 4 and the 70 must change in both places.
        cairo_line_to(cr, x, horizon + 4 * std::sin(x / 70));
    }
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, horizon, 0, h);
    cairo_pattern_add_color_stop_rgb(ground, 0, b.groundTop.r, b.groundTop.g, b.groundTop.b);
    cairo_pattern_add_color_stop_rgb(ground, 1, b.groundBottom.r, b.groundBottom.g, b.groundBottom.b);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    groundTexture(cr, w, h, horizon, b, random);
    path(cr, scene, b, random);
}

// Takes no random stream, so rooms of one backdrop and size look alike. The wall pattern may run
// over the floor line, so skirting board and floor must follow it: with the floor at 600 the last
// row of tiles ends at 622.
void roomBackdrop(cairo_t* cr, const Scene& scene, const Backdrop& b) {
    const double w = scene.width;
    const double h = scene.height;
    const double floor = h * b.horizon;
    verticalGradient(cr, 0, floor, b.skyTop, b.skyBottom, w);
    switch (b.wall) {
    case WallPattern::Tiles:
        for (double y = floor * 0.56; y < floor - 4; y += 36) {
            for (double x = 0; x < w; x += 36) {
                cairo_rectangle(cr, x + 2, y + 2, 32, 32);
            }
        }
        fillPlain(cr, b.pattern);
        break;
    case WallPattern::Stripes:
        for (double x = 0; x < w; x += 64) {
            cairo_rectangle(cr, x, 0, 28, floor);
        }
        fillPlain(cr, b.pattern, 0.55);
        break;
    case WallPattern::Dots:
        for (double y = 30; y < floor - 20; y += 60) {
            // Alternate rows start at 30 and 60, half a spacing apart: a y of 30, 90 and 150
            // leaves 30, 90 and 30 after division by 120.
            for (double x = std::fmod(y, 120) < 60 ? 30 : 60; x < w; x += 60) {
                ellipsePath(cr, x, y, 6, 6);
            }
        }
        fillPlain(cr, b.pattern);
        break;
    case WallPattern::Plain:
        break;
    }
    cairo_rectangle(cr, 0, floor - 16, w, 18);
    fillPlain(cr, darker(b.groundTop, 0.15));
    verticalGradient(cr, floor + 2, h, b.groundTop, b.groundBottom, w);
    for (double y = floor + 30; y < h; y += 36) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    strokeLine(cr, darker(b.groundTop, 0.12), 2);
}

void seaBackdrop(cairo_t* cr, const Scene& scene, const Backdrop& b, Random& random) {
    const double w = scene.width;
    const double h = scene.height;
    verticalGradient(cr, 0, h, b.skyTop, b.skyBottom, w);
    for (int i = 0; i < 5; ++i) {
        // Each beam leans left and narrows from 60 to 40. All five share one faint fill, so
        // crossings grow no brighter.
        const double x = random.range(0, w);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x - 80, h * 0.8);
        cairo_line_to(cr, x - 120, h * 0.8);
        cairo_close_path(cr);
    }
    fillPlain(cr, {1, 1, 1}, 0.08);
    const double bed = h * b.horizon;
    // The ridge hangs down to 10 below the bed line, past the 8 by which the sand's edge dips, so
    // no water shows between them.
    hills(cr, w, bed + 6, h * 0.08, mix(b.skyBottom, {0.1, 0.2, 0.3}, 0.3), random);
    cairo_move_to(cr, 0, bed);
    for (double x = 0; x <= w; x += 40) {
        cairo_line_to(cr, x, bed + 8 * std::sin(x / 90));
    }
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, bed, 0, h);
    cairo_pattern_add_color_stop_rgb(sand, 0, b.groundTop.r, b.groundTop.g, b.groundTop.b);
    cairo_pattern_add_color_stop_rgb(sand, 1, b.groundBottom.r, b.groundBottom.g, b.groundBottom.b);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
}

void spaceBackdrop(cairo_t* cr, const Scene& scene, const Backdrop& b, Random& random) {
    const double w = scene.width;
    const double h = scene.height;
    verticalGradient(cr, 0, h, b.skyTop, b.skyBottom, w);
    for (int i = 0; i < 4; ++i) {
        const double cx = random.range(0, w);
        const double cy = random.range(0, h * 0.8);
        const double r = random.range(140, 280);
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, b.pattern.r, b.pattern.g, b.pattern.b, 0.28);
        cairo_pattern_add_color_stop_rgba(glow, 1, b.pattern.r, b.pattern.g, b.pattern.b, 0.0);
        cairo_set_source(cr, glow);
        // The paint covers the whole picture, but the last colour stop has zero opacity and
        // extends outwards, so nothing changes beyond r.
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    for (int i = 0; i < 220; ++i) {
        ellipsePath(cr, random.range(0, w), random.range(0, h), random.range(0.8, 2.2),
                    random.range(0.8, 2.2));
    }
    fillPlain(cr, {0.9, 0.92, 1.0}, 0.8);
    // A horizon of 1.0 or more means open space without ground; terrainAt makes the same test.
    if (b.horizon < 1.0) {
        const double ground = h * b.horizon;
        cairo_move_to(cr, 0, ground);
        cairo_curve_to(cr, w * 0.3, ground - 24, w * 0.7, ground - 24, w, ground);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        cairo_pattern_t* dust = cairo_pattern_create_linear(0, ground - 24, 0, h);
        cairo_pattern_add_color_stop_rgb(dust, 0, b.groundTop.r, b.groundTop.g, b.groundTop.b);
        cairo_pattern_add_color_stop_rgb(dust, 1, b.groundBottom.r, b.groundBottom.g, b.groundBottom.b);
        cairo_set_source(cr, dust);
        cairo_fill(cr);
        cairo_pattern_destroy(dust);
        groundTexture(cr, w, h, ground, b, random);
    }
}

} // namespace

// The stream starts afresh from the scene's seed on each call, so drawing an unchanged scene again
// gives the same backdrop.
void drawBackdrop(cairo_t* cr, const Scene& scene) {
    const Backdrop& b = backdropOf(scene);
    Random random(scene.backdropSeed);
    switch (b.setting) {
    case Setting::Outdoor:
        outdoorBackdrop(cr, scene, b, random);
        break;
    case Setting::Room:
        roomBackdrop(cr, scene, b);
        break;
    case Setting::Sea:
        seaBackdrop(cr, scene, b, random);
        break;
    case Setting::Space:
        spaceBackdrop(cr, scene, b, random);
        break;
    }
}

double horizonY(const Scene& scene) {
    return scene.height * backdropOf(scene).horizon;
}

// Hills, peaks and buildings of the far layer count as sky, while a far sea counts as water. In a
// lake scene with the horizon at 400 and a height of 1000, a point at y 600 is water and one at
// 720 is land.
Terrain terrainAt(const Scene& scene, double x, double y) {
    const Backdrop& b = backdropOf(scene);
    const double w = scene.width;
    const double h = scene.height;
    const double horizon = h * b.horizon;
    switch (b.setting) {
    case Setting::Room:
        return y < horizon ? Terrain::Wall : Terrain::Floor;
    case Setting::Sea:
        return y < horizon + 8 * std::sin(x / 90) ? Terrain::Water : Terrain::Land;
    case Setting::Space:
        return b.horizon < 1.0 && y > horizon - 24 * (1 - std::pow(2 * x / w - 1, 2)) ? Terrain::Land
                                                                                      : Terrain::Sky;
    case Setting::Outdoor:
        break;
    }
    if (b.ground == Ground::Harbour) {
        return y < horizon ? Terrain::Sky : y < pierLine(h, horizon) ? Terrain::Water : Terrain::Land;
    }
    // Must come before the sky test, because this strip of sea lies above the horizon and would
    // otherwise be taken for sky.
    if (b.farLayer == FarLayer::Sea && y < horizon && y >= horizon - h * 0.18) {
        return Terrain::Water;
    }
    if (y < horizon + 4 * std::sin(x / 70)) {
        return Terrain::Sky;
    }
    if (b.ground == Ground::Lake && y < lakeShore(w, h, horizon, x)) {
        return Terrain::Water;
    }
    return Terrain::Land;
}

// The lights go over the tint, so it does not dull them. Without a tint there are no lights
// either, whatever lightsOn says.
void drawAtmosphere(cairo_t* cr, const Scene& scene) {
    const Backdrop& b = backdropOf(scene);
    if (b.tintAlpha <= 0) {
        return;
    }
    cairo_rectangle(cr, 0, 0, scene.width, scene.height);
    fillPlain(cr, b.tint, b.tintAlpha);
    if (b.lightsOn) {
        for (const Item& item : scene.items) {
            drawLight(cr, item);
        }
    }
}

} // namespace tools::levelgen
