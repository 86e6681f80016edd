/*
 * Paints scene items with cairo and gives their size and glow. Each kind has a draw function that
 * works in a small unit frame, and the kKinds table, indexed by Kind, pairs that function with the
 * kind's data. drawItem sets up position, scale and mirroring, calls the function from the table
 * and then adds snow, so the draw functions know nothing of the canvas. boxOf and drawLight work
 * out canvas positions on their own, from the same x, bottom and size, and have to agree with
 * drawItem's transform. Within a draw function the order of calls is the stacking order, with
 * later shapes covering earlier ones.
 */
#include "Items.h"

#include "Paint.h"
#include "Shapes.h"

#include <array>
#include <cmath>

namespace tools::levelgen {
namespace {

// Colours hold red, green and blue from 0 to 1. These are fixed, for parts that keep their look
// whatever main and accent colours the item has.
constexpr Color kWhite{1, 1, 1};
constexpr Color kBrown{0.55, 0.36, 0.2};
constexpr Color kLeaf{0.3, 0.68, 0.3};
constexpr Color kDark{0.15, 0.18, 0.24};
// Stands for light: a lit house window, the lamp head and the car's front light.
constexpr Color kYellow{1.0, 0.84, 0.25};
constexpr Color kGlass{0.62, 0.84, 0.95};

// Every shape below is drawn in a unit frame: height 1 from y = -0.5 (top) to 0.5 (bottom),
// width = the kind's aspect, centred on x = 0. `o` is the outline width in that frame.

void tree(cairo_t* cr, const Item& it, double o) {
    // The trunk goes first because the crown reaches down to y = 0.12 (-0.1 + 0.22) and has to
    // hide the trunk's top edge at 0.05.
    cairo_rectangle(cr, -0.06, 0.05, 0.12, 0.45);
    fillShaded(cr, kBrown, 0.05, 0.5, o);
    // Three ellipses are gathered into one path before the single fillShaded call, so the crown is
    // shaded as one shape over one range. Filling them one by one would shade each puff on its
    // own.
    ellipsePath(cr, -0.17, -0.1, 0.22, 0.22);
    ellipsePath(cr, 0.17, -0.1, 0.22, 0.22);
    ellipsePath(cr, 0, -0.26, 0.24, 0.23);
    fillShaded(cr, it.main, -0.5, 0.12, o);
    // The detail flag changes something visible in each of the draw functions here, mostly by
    // adding a part. The rest of the picture has to stay put when it flips.
    if (it.detail) {
        for (auto [x, y] : std::array<std::array<double, 2>, 4>{
                 {{-0.2, -0.08}, {0.14, -0.2}, {0.02, -0.02}, {0.22, -0.02}}}) {
            ellipsePath(cr, x, y, 0.055, 0.055);
            fillFlat(cr, it.accent, o * 0.7);
        }
    }
}

void pine(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.05, 0.3, 0.1, 0.2);
    fillShaded(cr, kBrown, 0.3, 0.5, o);
    // Tiers are painted from the top down, so each lower tip covers the base of the tier above.
    // Tops are at -0.5, -0.3 and -0.1, half widths are 0.14, 0.21 and 0.28, and every tier is 0.38
    // high, which gives an overlap of 0.18. The Pine case in snow() repeats these formulas, so
    // change both together.
    for (int i = 0; i < 3; ++i) {
        const double top = -0.5 + i * 0.2;
        const double half = 0.14 + i * 0.07;
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, half, top + 0.38);
        cairo_line_to(cr, -half, top + 0.38);
        cairo_close_path(cr);
        fillShaded(cr, it.main, top, top + 0.38, o);
    }
    if (it.detail) {
        for (auto [x, y] :
             std::array<std::array<double, 2>, 3>{{{-0.1, -0.16}, {0.12, 0.04}, {-0.14, 0.22}}}) {
            ellipsePath(cr, x, y, 0.045, 0.045);
            fillFlat(cr, it.accent, o * 0.7);
        }
    }
}

// The three ellipses reach x = ±0.68 and y from -0.49 to 0.48, which just fits the frame for the
// bush's aspect of 1.4 (±0.7). Larger radii would leave the box that boxOf reports.
void bush(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, -0.38, 0.12, 0.3, 0.36);
    ellipsePath(cr, 0.38, 0.12, 0.3, 0.36);
    ellipsePath(cr, 0, -0.05, 0.38, 0.44);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    if (it.detail) {
        for (auto [x, y] : std::array<std::array<double, 2>, 5>{
                 {{-0.4, 0.05}, {-0.12, -0.2}, {0.15, 0.1}, {0.42, -0.02}, {0.0, 0.28}}}) {
            ellipsePath(cr, x, y, 0.07, 0.07);
            fillFlat(cr, it.accent, o * 0.7);
        }
    }
}

void flower(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, 0.04, 0.2, -0.04, 0.0, 0, -0.2);
    setColor(cr, darker(kLeaf, 0.2));
    cairo_set_line_width(cr, 0.05);
    // cairo_stroke empties the path, so the leaf that follows starts afresh. The fill helpers have
    // to do the same, since the next shape is simply added after each call.
    cairo_stroke(cr);
    ellipsePath(cr, 0.12, 0.22, 0.12, 0.05);
    fillFlat(cr, kLeaf, o);
    if (it.detail) {
        ellipsePath(cr, -0.12, 0.08, 0.12, 0.05);
        fillFlat(cr, kLeaf, o);
    }
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first petal straight up, because y grows downwards: for
        // i = 0 the centre is (0, -0.38). The others follow in steps of 72 degrees.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        ellipsePath(cr, 0.12 * std::cos(a), -0.26 + 0.12 * std::sin(a), 0.1, 0.1);
        // Petals are filled one at a time, so each gets its own outline, but with a common shading
        // range, so the blossom shades as a whole. The disc after the loop covers the place where
        // they meet.
        fillShaded(cr, it.main, -0.5, 0.0, o);
    }
    ellipsePath(cr, 0, -0.26, 0.08, 0.08);
    fillFlat(cr, it.accent, o);
}

void mushroom(cairo_t* cr, const Item& it, double o) {
    roundRectPath(cr, -0.13, -0.05, 0.26, 0.55, 0.08);
    fillShaded(cr, {0.98, 0.93, 0.82}, -0.05, 0.5, o);
    cairo_move_to(cr, -0.4, 0.02);
    // The control points at y = -0.62 lie outside the frame, but the curve does not reach them:
    // its top is at 0.25 * 0.02 + 0.75 * -0.62 = -0.46. The umbrella and the jellyfish bell are
    // built the same way.
    cairo_curve_to(cr, -0.4, -0.62, 0.4, -0.62, 0.4, 0.02);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.02, o);
    if (it.detail) {
        for (auto [x, y, r] : std::array<std::array<double, 3>, 4>{
                 {{-0.2, -0.14, 0.07}, {0.06, -0.3, 0.08}, {0.22, -0.1, 0.06}, {-0.02, -0.08, 0.05}}}) {
            ellipsePath(cr, x, y, r, r);
            fillFlat(cr, kWhite, o * 0.6);
        }
    }
}

void butterfly(cairo_t* cr, const Item& it, double o) {
    // The sign mirrors x only, so both wings come from one set of numbers. The upper wings stop
    // 0.02 short of the centre line, and the body, painted last, covers that gap.
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 0.28, -0.16, 0.26, 0.26);
        fillShaded(cr, it.main, -0.42, 0.1, o);
        ellipsePath(cr, side * 0.22, 0.22, 0.18, 0.2);
        fillShaded(cr, it.main, 0.02, 0.42, o);
        if (it.detail) {
            ellipsePath(cr, side * 0.3, -0.16, 0.1, 0.1);
            fillFlat(cr, it.accent, o * 0.6);
        }
    }
    ellipsePath(cr, 0, 0.02, 0.06, 0.36);
    fillFlat(cr, kDark, o * 0.5);
}

// The bird faces right, and drawItem's mirroring turns it left. Its detail is the tail, painted
// first so that the body, which starts at x = -0.43, hides the tail's root at -0.35.
void bird(cairo_t* cr, const Item& it, double o) {
    if (it.detail) {
        cairo_move_to(cr, -0.35, -0.02);
        cairo_line_to(cr, -0.64, -0.24);
        cairo_line_to(cr, -0.6, 0.12);
        cairo_close_path(cr);
        fillFlat(cr, it.accent, o);
    }
    ellipsePath(cr, -0.05, 0.05, 0.38, 0.3);
    fillShaded(cr, it.main, -0.25, 0.35, o);
    ellipsePath(cr, 0.32, -0.2, 0.2, 0.2);
    fillShaded(cr, it.main, -0.4, 0.0, o);
    cairo_move_to(cr, 0.5, -0.24);
    cairo_line_to(cr, 0.64, -0.17);
    cairo_line_to(cr, 0.5, -0.1);
    cairo_close_path(cr);
    fillFlat(cr, {1.0, 0.6, 0.15}, o * 0.6);
    ellipsePath(cr, 0.36, -0.24, 0.045, 0.045);
    setColor(cr, kDark);
    cairo_fill(cr);
    cairo_move_to(cr, -0.22, 0.0);
    cairo_curve_to(cr, -0.05, -0.2, 0.12, 0.0, 0.1, 0.12);
    cairo_curve_to(cr, -0.05, 0.2, -0.2, 0.12, -0.22, 0.0);
    fillFlat(cr, darker(it.main, 0.25), o * 0.6);
}

void cloud(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, -0.45, 0.15, 0.35, 0.3);
    ellipsePath(cr, 0.45, 0.15, 0.35, 0.3);
    ellipsePath(cr, -0.1, -0.08, 0.42, 0.36);
    ellipsePath(cr, 0.3, 0.02, 0.3, 0.28);
    ellipsePath(cr, 0.0, 0.24, 0.8, 0.22);
    if (it.detail) {
        // A tall puff on the right: the silhouette changes, not a line inside it.
        ellipsePath(cr, 0.42, -0.22, 0.26, 0.26);
    }
    // The puffs are one shape: the outline goes around their union only.
    setColor(cr, {0.62, 0.72, 0.84});
    // Half of a stroke lies inside the path, and the fill below paints over that half along with
    // the lines between the puffs. Doubling the width therefore leaves an outline of o outside.
    // The stroke has to come before the fill, and the preserve variant keeps the path for it.
    cairo_set_line_width(cr, 2 * o);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, -0.5, 0, 0.5);
    cairo_pattern_add_color_stop_rgb(gradient, 0, it.main.r, it.main.g, it.main.b);
    const Color shade = mix(it.main, {0.78, 0.84, 0.93}, 0.8);
    cairo_pattern_add_color_stop_rgb(gradient, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, gradient);
    fillParts(cr);
    // The context took its own reference in cairo_set_source, so this gives up only the one from
    // the create call. Without it each cloud would leak a pattern.
    cairo_pattern_destroy(gradient);
}

void sun(cairo_t* cr, const Item& it, double o) {
    if (it.detail) {
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            // A round cap adds half the line width, 0.03, to each end, so a ray that starts at 0.3
            // visually begins at 0.27, right on the rim of the disc.
            cairo_move_to(cr, 0.3 * std::cos(a), 0.3 * std::sin(a));
            cairo_line_to(cr, 0.48 * std::cos(a), 0.48 * std::sin(a));
        }
        setColor(cr, darker(it.main, 0.1));
        cairo_set_line_width(cr, 0.06);
        // The cap style stays set on the context until drawItem restores it, so snow() or any code
        // added below would inherit it.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    ellipsePath(cr, 0, 0, 0.27, 0.27);
    fillShaded(cr, it.main, -0.27, 0.27, o);
}

void house(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.38, -0.1, 0.76, 0.6);
    fillShaded(cr, it.main, -0.1, 0.5, o);
    // The roof comes after the wall so that its lower edge at -0.08 covers the wall's top at -0.1.
    cairo_move_to(cr, -0.45, -0.08);
    cairo_line_to(cr, 0, -0.5);
    cairo_line_to(cr, 0.45, -0.08);
    cairo_close_path(cr);
    fillShaded(cr, it.accent, -0.5, -0.08, o);
    roundRectPath(cr, 0.08, 0.14, 0.2, 0.36, 0.05);
    fillFlat(cr, kBrown, o);
    // The centre of this window is (-0.3 + 0.12, 0.02 + 0.1) = (-0.18, 0.12). The cross bars below
    // and the House case in drawLight use the same point, so move all of them together.
    cairo_rectangle(cr, -0.3, 0.02, 0.24, 0.2);
    // Here the detail is a change of colour, not an extra shape: the window is lit or dark.
    // drawLight gives a house a glow under the same condition.
    fillFlat(cr, it.detail ? kYellow : kGlass, o);
    cairo_move_to(cr, -0.18, 0.02);
    cairo_line_to(cr, -0.18, 0.22);
    cairo_move_to(cr, -0.3, 0.12);
    cairo_line_to(cr, -0.06, 0.12);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, o);
    cairo_stroke(cr);
}

void rock(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.7, 0.5);
    // A Bezier curve stays within the hull of its control points, so the rock cannot go past x =
    // ±0.75, half of its aspect of 1.5.
    cairo_curve_to(cr, -0.75, 0.0, -0.4, -0.5, 0.0, -0.45);
    cairo_curve_to(cr, 0.45, -0.45, 0.75, 0.0, 0.7, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    if (it.detail) {
        ellipsePath(cr, -0.1, -0.28, 0.3, 0.13);
        fillFlat(cr, kLeaf, o * 0.6);
    }
}

void balloon(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, 0.12);
    cairo_curve_to(cr, 0.08, 0.25, -0.08, 0.35, 0, 0.5);
    setColor(cr, kDark);
    cairo_set_line_width(cr, o * 0.7);
    cairo_stroke(cr);
    // The balloon ends at y = 0.14 and covers the start of the string at 0.12, which is why the
    // string is drawn first.
    ellipsePath(cr, 0, -0.18, 0.27, 0.32);
    fillShaded(cr, it.main, -0.5, 0.14, o);
    if (it.detail) {
        // The clip trims the straight band to the round shape. A clip can only shrink within a
        // state, so the save and restore pair is what lifts it again.
        cairo_save(cr);
        ellipsePath(cr, 0, -0.18, 0.27, 0.32);
        cairo_clip(cr);
        cairo_rectangle(cr, -0.3, -0.24, 0.6, 0.12);
        setColor(cr, it.accent);
        cairo_fill(cr);
        cairo_restore(cr);
        // cairo_clip used up the path, and cairo_restore does not bring paths back, so the ellipse
        // is built anew. Its rim is stroked again because the band has painted over the inner part
        // of the first outline.
        ellipsePath(cr, 0, -0.18, 0.27, 0.32);
        setColor(cr, darker(it.main, 0.55));
        cairo_set_line_width(cr, o);
        cairo_stroke(cr);
    }
}

void car(cairo_t* cr, const Item& it, double o) {
    // Painted from back to front: the body's top at -0.15 covers the cabin's lower edge at -0.05,
    // and the wheels come last to lie over the body's lower edge at 0.3.
    roundRectPath(cr, -0.5, -0.45, 0.55, 0.4, 0.12);
    fillShaded(cr, it.main, -0.45, -0.05, o);
    cairo_rectangle(cr, -0.42, -0.38, 0.18, 0.26);
    cairo_rectangle(cr, -0.2, -0.38, 0.18, 0.26);
    fillFlat(cr, kGlass, o * 0.7);
    roundRectPath(cr, -0.9, -0.15, 1.8, 0.45, 0.14);
    fillShaded(cr, it.main, -0.15, 0.3, o);
    cairo_rectangle(cr, 0.78, -0.06, 0.12, 0.1);
    fillFlat(cr, kYellow, o * 0.6);
    if (it.detail) {
        cairo_rectangle(cr, -0.85, 0.06, 1.7, 0.08);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
    for (double x : {-0.5, 0.5}) {
        ellipsePath(cr, x, 0.3, 0.19, 0.19);
        fillFlat(cr, kDark, o);
        ellipsePath(cr, x, 0.3, 0.08, 0.08);
        fillFlat(cr, {0.8, 0.8, 0.82}, o * 0.5);
    }
}

void lamp(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.03, -0.3, 0.06, 0.8);
    fillFlat(cr, it.main, o);
    cairo_rectangle(cr, -0.09, 0.44, 0.18, 0.06);
    fillFlat(cr, it.main, o);
    // A half transparent halo behind the head, which has to be painted before it. This belongs to
    // the item itself; the wider glow comes from drawLight.
    if (it.detail) {
        ellipsePath(cr, 0, -0.38, 0.15, 0.12);
        setColor(cr, kYellow, 0.5);
        cairo_fill(cr);
    }
    // The head's centre is (0, -0.48 + 0.09) = (0, -0.39), the point the Lamp case in drawLight
    // uses. The head turns grey without detail, and drawLight then gives no glow.
    roundRectPath(cr, -0.09, -0.48, 0.18, 0.18, 0.04);
    fillFlat(cr, it.detail ? kYellow : Color{0.7, 0.72, 0.76}, o);
}

void umbrella(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.02, -0.3, 0.04, 0.8);
    fillFlat(cr, kBrown, o * 0.6);
    cairo_move_to(cr, -0.5, -0.05);
    cairo_curve_to(cr, -0.5, -0.6, 0.5, -0.6, 0.5, -0.05);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, -0.05, o);
    if (it.detail) {
        cairo_save(cr);
        // Has to repeat the canopy curve above exactly, or the stripes would spill over its edge
        // or stop short of it.
        cairo_move_to(cr, -0.5, -0.05);
        cairo_curve_to(cr, -0.5, -0.6, 0.5, -0.6, 0.5, -0.05);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The values are left edges of stripes 0.2 wide, so they cover -0.3 to -0.1 and 0.1 to
        // 0.3, evenly about the pole.
        for (double x : {-0.3, 0.1}) {
            cairo_rectangle(cr, x, -0.6, 0.2, 0.6);
        }
        setColor(cr, it.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void shell(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, 0.45);
    cairo_curve_to(cr, -0.7, 0.1, -0.5, -0.5, 0, -0.45);
    cairo_curve_to(cr, 0.5, -0.5, 0.7, 0.1, 0, 0.45);
    fillShaded(cr, it.main, -0.45, 0.45, o);
    if (it.detail) {
        for (double x : {-0.3, -0.15, 0.0, 0.15, 0.3}) {
            // All ribs fan out from one point near the base. Each cairo_move_to starts a new
            // sub-path, so the ribs are not joined to one another and one stroke paints them all.
            cairo_move_to(cr, 0, 0.4);
            cairo_line_to(cr, x, -0.35);
        }
        setColor(cr, darker(it.main, 0.45));
        cairo_set_line_width(cr, o * 1.2);
        cairo_stroke(cr);
    }
}

void starfish(cairo_t* cr, const Item& it, double o) {
    starPath(cr, 0, 0.04, 0.48, 0.2, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, it.main, -0.45, 0.45, o);
    if (it.detail) {
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            // The dots circle the star's own centre (0, 0.04) at half its outer radius of 0.48,
            // one for each of the five arms. Moving the star means moving this offset too.
            ellipsePath(cr, 0.24 * std::cos(a), 0.04 + 0.24 * std::sin(a), 0.05, 0.05);
        }
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
}

void fish(cairo_t* cr, const Item& it, double o) {
    // The fish faces right. The tail is painted first, and the body, which starts at x = -0.55,
    // hides the tail's tip at -0.45.
    cairo_move_to(cr, -0.45, 0);
    cairo_line_to(cr, -0.78, -0.3);
    cairo_line_to(cr, -0.78, 0.3);
    cairo_close_path(cr);
    fillShaded(cr, it.accent, -0.3, 0.3, o);
    ellipsePath(cr, 0.0, 0.0, 0.55, 0.34);
    fillShaded(cr, it.main, -0.34, 0.34, o);
    if (it.detail) {
        cairo_save(cr);
        ellipsePath(cr, 0.0, 0.0, 0.55, 0.34);
        cairo_clip(cr);
        for (double x : {-0.2, 0.08}) {
            cairo_rectangle(cr, x, -0.4, 0.1, 0.8);
        }
        setColor(cr, it.accent);
        cairo_fill(cr);
        // Ends the clip before the eye is drawn. The eye goes on last so that no stripe can cover
        // it.
        cairo_restore(cr);
    }
    ellipsePath(cr, 0.3, -0.08, 0.08, 0.08);
    fillFlat(cr, kWhite, o * 0.5);
    ellipsePath(cr, 0.32, -0.08, 0.04, 0.04);
    setColor(cr, kDark);
    cairo_fill(cr);
}

void bubble(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0, 0.45, 0.45);
    // The low opacity lets the scene behind show through. The path is kept, so the rim is stroked
    // along the same circle.
    setColor(cr, it.main, 0.35);
    cairo_fill_preserve(cr);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, o * 1.4);
    cairo_stroke(cr);
    if (it.detail) {
        ellipsePath(cr, -0.16, -0.16, 0.12, 0.08);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void seaweed(cairo_t* cr, const Item& it, double o) {
    // Blades stand at x = -0.12, 0 and 0.12. The third is added on the right and the first two do
    // not move, so detail changes nothing but that blade.
    const int blades = it.detail ? 3 : 2;
    for (int i = 0; i < blades; ++i) {
        const double x = -0.12 + i * 0.12;
        cairo_move_to(cr, x - 0.05, 0.5);
        cairo_curve_to(cr, x - 0.2, 0.1, x + 0.15, -0.1, x - 0.02, -0.48);
        cairo_curve_to(cr, x + 0.25, -0.1, x - 0.1, 0.1, x + 0.05, 0.5);
        cairo_close_path(cr);
        fillShaded(cr, it.main, -0.5, 0.5, o);
    }
}

// The outline width is ignored. The rim comes from a 0.16 stroke under a 0.11 one, which leaves
// 0.025 on each side and so grows with the item: 2.5 canvas units at size 100.
void coral(cairo_t* cr, const Item& it, double) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto branch = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
    branch(0, 0.45, 0, -0.1);
    branch(0, 0.1, -0.25, -0.25);
    branch(0, 0.0, 0.25, -0.35);
    branch(-0.25, -0.25, -0.3, -0.42);
    if (it.detail) {
        branch(0, 0.25, 0.3, 0.0);
        branch(0, -0.1, 0.05, -0.42);
    }
    setColor(cr, darker(it.main, 0.5));
    cairo_set_line_width(cr, 0.16);
    // All branches are in one path, so the dark stroke is finished everywhere before the light one
    // starts, and no dark line crosses the forks.
    cairo_stroke_preserve(cr);
    setColor(cr, it.main);
    cairo_set_line_width(cr, 0.11);
    cairo_stroke(cr);
}

void crab(cairo_t* cr, const Item& it, double o) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0}) {
        for (int leg = 0; leg < 3; ++leg) {
            // The legs start inside the body ellipse, which is painted after this loop and hides
            // their roots.
            cairo_move_to(cr, side * 0.3, 0.1 + leg * 0.08);
            cairo_line_to(cr, side * 0.62, 0.3 + leg * 0.07);
        }
        setColor(cr, darker(it.main, 0.3));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
        ellipsePath(cr, side * 0.55, -0.25, 0.16, 0.13);
        fillShaded(cr, it.main, -0.4, -0.1, o);
    }
    ellipsePath(cr, 0, 0.1, 0.42, 0.27);
    fillShaded(cr, it.main, -0.17, 0.37, o);
    // A second loop, because the eyes overlap the top of the body and have to be painted after it.
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 0.12, -0.2, 0.07, 0.07);
        fillFlat(cr, kWhite, o * 0.5);
    }
    if (it.detail) {
        for (double x : {-0.18, 0.0, 0.18}) {
            ellipsePath(cr, x, 0.1, 0.06, 0.06);
        }
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
}

void boat(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.02, -0.48, 0.04, 0.68);
    fillFlat(cr, kBrown, o * 0.6);
    cairo_move_to(cr, 0.04, -0.45);
    cairo_line_to(cr, 0.5, 0.12);
    cairo_line_to(cr, 0.04, 0.12);
    cairo_close_path(cr);
    fillShaded(cr, kWhite, -0.45, 0.12, o);
    if (it.detail) {
        cairo_move_to(cr, -0.02, -0.48);
        cairo_line_to(cr, -0.26, -0.4);
        cairo_line_to(cr, -0.02, -0.32);
        cairo_close_path(cr);
        fillFlat(cr, it.accent, o * 0.6);
    }
    // The hull is painted last, so its top at 0.18 covers the foot of the mast, which ends at 0.2.
    cairo_move_to(cr, -0.7, 0.18);
    cairo_line_to(cr, 0.7, 0.18);
    cairo_line_to(cr, 0.45, 0.48);
    cairo_line_to(cr, -0.5, 0.48);
    cairo_close_path(cr);
    fillShaded(cr, it.main, 0.18, 0.48, o);
}

void planet(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0, 0.32, 0.32);
    fillShaded(cr, it.main, -0.32, 0.32, o);
    ellipsePath(cr, -0.1, -0.08, 0.08, 0.06);
    setColor(cr, darker(it.main, 0.25));
    cairo_fill(cr);
    if (it.detail) {
        cairo_save(cr);
        // Cairo transforms points as they are added to the path, so the ellipse stays tilted after
        // the restore. The angle is about 20 degrees, and the negative sign lifts the right end.
        // Colour and line width are set after the restore because it would undo them.
        cairo_rotate(cr, -0.35);
        ellipsePath(cr, 0, 0, 0.62, 0.12);
        cairo_restore(cr);
        setColor(cr, it.accent);
        cairo_set_line_width(cr, 0.06);
        cairo_stroke(cr);
    }
}

void star(cairo_t* cr, const Item& it, double o) {
    starPath(cr, 0, 0.03, 0.48, 0.22, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, it.main, -0.45, 0.45, o);
    if (it.detail) {
        starPath(cr, 0, 0.03, 0.2, 0.09, 5);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
}

void rocket(cairo_t* cr, const Item& it, double o) {
    if (it.detail) {
        cairo_move_to(cr, -0.1, 0.32);
        cairo_curve_to(cr, -0.12, 0.42, 0, 0.5, 0, 0.52);
        cairo_curve_to(cr, 0, 0.5, 0.12, 0.42, 0.1, 0.32);
        cairo_close_path(cr);
        fillFlat(cr, {1.0, 0.55, 0.15}, o * 0.6);
    }
    // The fins go before the hull so that it covers their inner edges, and after the flame.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 0.1, 0.05);
        cairo_line_to(cr, side * 0.24, 0.32);
        cairo_line_to(cr, side * 0.1, 0.3);
        cairo_close_path(cr);
        fillFlat(cr, it.accent, o);
    }
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.18, -0.3, 0.14, 0.1, 0.1, 0.32);
    cairo_line_to(cr, -0.1, 0.32);
    cairo_curve_to(cr, -0.14, 0.1, -0.18, -0.3, 0, -0.5);
    fillShaded(cr, it.main, -0.5, 0.32, o);
    ellipsePath(cr, 0, -0.12, 0.07, 0.07);
    fillFlat(cr, kGlass, o);
}

void moon(cairo_t* cr, const Item& it, double o) {
    // The crescent is centred on the item: its outer arc is shifted right by a third of its radius.
    cairo_save(cr);
    cairo_translate(cr, 0.16, 0);
    // cairo_arc draws a line from the current point to its start if there is one; a new sub-path
    // prevents that.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.45, 0.5 * M_PI, 1.5 * M_PI);
    // The inner arc runs backwards to return to the start of the outer one. Its leftmost point is
    // 0.12 - 0.36 = -0.24 against -0.45 outside, so the crescent is 0.21 thick at the middle, from
    // -0.29 to -0.08 once shifted by 0.16.
    cairo_arc_negative(cr, 0.12, 0, 0.36, 1.32 * M_PI, 0.68 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillShaded(cr, it.main, -0.45, 0.45, o);
    if (it.detail) {
        // The spots are placed in the item's frame, without the shift used for the crescent, so
        // their x has to fall within its -0.29 to -0.08 band.
        ellipsePath(cr, -0.14, -0.1, 0.06, 0.06);
        ellipsePath(cr, -0.12, 0.18, 0.05, 0.05);
        setColor(cr, darker(it.main, 0.3));
        cairo_fill(cr);
    }
}

void ufo(cairo_t* cr, const Item& it, double o) {
    // The dome is a full ellipse; the saucer painted over it hides its lower part.
    ellipsePath(cr, 0, -0.1, 0.28, 0.28);
    fillShaded(cr, kGlass, -0.38, 0.1, o);
    ellipsePath(cr, 0, 0.12, 0.78, 0.2);
    fillShaded(cr, it.main, -0.08, 0.32, o);
    if (it.detail) {
        for (double x : {-0.5, -0.17, 0.17, 0.5}) {
            ellipsePath(cr, x, 0.14, 0.06, 0.06);
            fillFlat(cr, it.accent, o * 0.5);
        }
    }
}

void cup(cairo_t* cr, const Item& it, double o) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.3, -0.05, 0.16, -M_PI / 2, M_PI / 2);
    setColor(cr, darker(it.main, 0.5));
    cairo_set_line_width(cr, 0.1);
    // The handle is a line with a rim: 0.1 wide in the dark tone, then 0.06 in the main colour,
    // which leaves 0.02 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, it.main);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.38, -0.35);
    cairo_line_to(cr, 0.32, -0.35);
    cairo_line_to(cr, 0.24, 0.4);
    cairo_curve_to(cr, 0.2, 0.5, -0.26, 0.5, -0.3, 0.4);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.35, 0.45, o);
    if (it.detail) {
        cairo_rectangle(cr, -0.35, -0.12, 0.64, 0.14);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
    ellipsePath(cr, -0.03, -0.35, 0.35, 0.07);
    fillFlat(cr, {0.45, 0.28, 0.16}, o * 0.7);
}

void pot(cairo_t* cr, const Item& it, double o) {
    for (double side : {-1.0, 1.0}) {
        // The x argument is the left edge, hence the - 0.1, half the handle's width. The handles
        // cover -0.7 to -0.5 and 0.5 to 0.7, flush with the sides of the pot.
        roundRectPath(cr, side * 0.6 - 0.1, -0.12, 0.2, 0.1, 0.04);
        fillFlat(cr, kDark, o * 0.6);
    }
    roundRectPath(cr, -0.5, -0.2, 1.0, 0.68, 0.12);
    fillShaded(cr, it.main, -0.2, 0.48, o);
    if (it.detail) {
        cairo_rectangle(cr, -0.5, 0.05, 1.0, 0.12);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
    ellipsePath(cr, 0, -0.24, 0.55, 0.1);
    fillShaded(cr, darker(it.main, 0.15), -0.34, -0.14, o);
    ellipsePath(cr, 0, -0.38, 0.09, 0.07);
    fillFlat(cr, kDark, o * 0.6);
}

void apple(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, -0.28);
    cairo_curve_to(cr, 0.02, -0.38, 0.04, -0.44, 0.08, -0.48);
    setColor(cr, kBrown);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    if (it.detail) {
        ellipsePath(cr, 0.2, -0.38, 0.14, 0.06);
        fillFlat(cr, kLeaf, o * 0.6);
    }
    // Starts at (0, -0.28), the same point as the stem, so the stem grows out of the dip. The last
    // curve returns there and closes the outline.
    cairo_move_to(cr, 0, -0.28);
    cairo_curve_to(cr, 0.5, -0.5, 0.6, 0.3, 0.08, 0.44);
    cairo_curve_to(cr, 0.02, 0.47, -0.02, 0.47, -0.08, 0.44);
    cairo_curve_to(cr, -0.6, 0.3, -0.5, -0.5, 0, -0.28);
    fillShaded(cr, it.main, -0.4, 0.45, o);
}

void plate(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0.25, 0.95, 0.24);
    fillShaded(cr, it.main, 0.0, 0.5, o);
    ellipsePath(cr, 0, 0.25, 0.65, 0.15);
    fillFlat(cr, lighter(it.main, 0.4), o * 0.6);
    // Without detail the plate is empty. The second round is painted over the first where they
    // overlap.
    if (it.detail) {
        ellipsePath(cr, -0.2, 0.0, 0.24, 0.24);
        fillShaded(cr, it.accent, -0.24, 0.24, o);
        ellipsePath(cr, 0.24, 0.05, 0.2, 0.2);
        fillShaded(cr, {0.98, 0.72, 0.2}, -0.15, 0.25, o);
    }
}

void clock(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0, 0.47, 0.47);
    fillShaded(cr, it.main, -0.47, 0.47, o);
    ellipsePath(cr, 0, 0, 0.37, 0.37);
    fillFlat(cr, {0.99, 0.98, 0.94}, o * 0.6);
    if (it.detail) {
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            ellipsePath(cr, 0.29 * std::cos(a), 0.29 * std::sin(a), 0.035, 0.035);
        }
        setColor(cr, kDark);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The short hand points about 59 degrees to the right of straight up and the long one straight
    // up, so the clock reads two. A mirrored clock reads ten.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0.2, -0.12);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0.0, -0.28);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
}

void jar(cairo_t* cr, const Item& it, double o) {
    roundRectPath(cr, -0.34, -0.3, 0.68, 0.8, 0.12);
    fillShaded(cr, it.main, -0.3, 0.5, o);
    if (it.detail) {
        roundRectPath(cr, -0.26, -0.02, 0.52, 0.26, 0.04);
        fillFlat(cr, {0.99, 0.97, 0.9}, o * 0.6);
    }
    // The lid is painted after the body and its lower edge at -0.28 covers the body's top at -0.3.
    roundRectPath(cr, -0.3, -0.46, 0.6, 0.18, 0.05);
    fillShaded(cr, it.accent, -0.46, -0.28, o);
}

void bottle(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.06, -0.5);
    cairo_line_to(cr, 0.06, -0.5);
    cairo_line_to(cr, 0.06, -0.25);
    cairo_curve_to(cr, 0.2, -0.15, 0.18, -0.1, 0.18, 0.0);
    cairo_line_to(cr, 0.18, 0.44);
    cairo_curve_to(cr, 0.18, 0.5, -0.18, 0.5, -0.18, 0.44);
    cairo_line_to(cr, -0.18, 0.0);
    cairo_curve_to(cr, -0.18, -0.1, -0.2, -0.15, -0.06, -0.25);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    if (it.detail) {
        // The label lies between y = 0.08 and 0.28, where the sides run straight at x = ±0.18, so
        // it fits without a clip. Moved above y = 0 it would no longer follow the shoulders.
        cairo_rectangle(cr, -0.18, 0.08, 0.36, 0.2);
        fillFlat(cr, it.accent, o * 0.6);
    }
}

void jellyfish(cairo_t* cr, const Item& it, double o) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tentacles start at y = 0, under the bell painted next, which reaches down to 0.02.
    for (double x : {-0.22, -0.08, 0.08, 0.22}) {
        cairo_move_to(cr, x, 0.0);
        cairo_curve_to(cr, x + 0.08, 0.15, x - 0.08, 0.3, x, 0.48);
    }
    setColor(cr, darker(it.main, 0.2));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.36, 0.02);
    cairo_curve_to(cr, -0.36, -0.6, 0.36, -0.6, 0.36, 0.02);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.45, 0.02, o);
    if (it.detail) {
        for (auto [x, y] :
             std::array<std::array<double, 2>, 3>{{{-0.14, -0.18}, {0.1, -0.26}, {0.16, -0.08}}}) {
            ellipsePath(cr, x, y, 0.05, 0.05);
        }
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
}

void ball(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0, 0.46, 0.46);
    fillShaded(cr, kWhite, -0.46, 0.46, o);
    cairo_save(cr);
    ellipsePath(cr, 0, 0, 0.46, 0.46);
    cairo_clip(cr);
    cairo_move_to(cr, 0, 0);
    // Angles run clockwise on screen, as y points down, so this wedge goes from the top 60 degrees
    // to the right. The radius of 0.5 is larger than the ball's 0.46 on purpose: the clip cuts the
    // wedge exactly at the rim.
    cairo_arc(cr, 0, 0, 0.5, -M_PI / 2, -M_PI / 6);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 0.5, M_PI / 6, M_PI / 2);
    cairo_close_path(cr);
    setColor(cr, it.main);
    cairo_fill(cr);
    if (it.detail) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 0.5, 5 * M_PI / 6, 7 * M_PI / 6);
        cairo_close_path(cr);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The wedges cover the inner part of the first outline, so the rim is stroked once more, after
    // the clip is gone.
    ellipsePath(cr, 0, 0, 0.46, 0.46);
    setColor(cr, kDark);
    cairo_set_line_width(cr, o);
    cairo_stroke(cr);
}

void bucket(cairo_t* cr, const Item& it, double o) {
    cairo_new_sub_path(cr);
    // From pi to 2 pi the arc passes over the top, as y points down. Its ends at y = -0.2 are
    // hidden by the bucket, whose rim is at -0.22.
    cairo_arc(cr, 0, -0.2, 0.32, M_PI, 2 * M_PI);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.42, -0.22);
    cairo_line_to(cr, 0.42, -0.22);
    cairo_line_to(cr, 0.32, 0.5);
    cairo_line_to(cr, -0.32, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.22, 0.5, o);
    if (it.detail) {
        // The band's corners follow the sloping wall, which runs from x = 0.42 at y = -0.22 to
        // 0.32 at 0.5. At y = 0 that gives 0.42 - 0.1 * 0.22 / 0.72 = 0.39, and at 0.14 it gives
        // 0.37. A change to the wall needs new corners here.
        cairo_move_to(cr, -0.39, 0.0);
        cairo_line_to(cr, 0.39, 0.0);
        cairo_line_to(cr, 0.37, 0.14);
        cairo_line_to(cr, -0.37, 0.14);
        cairo_close_path(cr);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
}

// Snow on the tops of roofs, crowns and pine tiers in winter scenes.
void snow(cairo_t* cr, const Item& it, double o) {
    const Color white{0.98, 0.99, 1.0};
    // Each case only builds a path, and the shared code after the switch paints it. The shapes are
    // fitted by hand to the draw functions of these kinds, so a change there has to be followed
    // here.
    switch (it.kind) {
    case Kind::House:
        // The snow overhangs the roof: it reaches x = ±0.49 and y = -0.53, while the roof ends at
        // ±0.45 and -0.5. It therefore goes slightly beyond the box from boxOf.
        cairo_move_to(cr, -0.49, -0.05);
        cairo_line_to(cr, 0, -0.53);
        cairo_line_to(cr, 0.49, -0.05);
        cairo_curve_to(cr, 0.4, 0.0, 0.36, -0.16, 0.26, -0.14);
        cairo_curve_to(cr, 0.14, -0.12, 0.1, -0.3, 0, -0.3);
        cairo_curve_to(cr, -0.1, -0.3, -0.14, -0.12, -0.26, -0.14);
        cairo_curve_to(cr, -0.36, -0.16, -0.4, 0.0, -0.49, -0.05);
        cairo_close_path(cr);
        break;
    case Kind::Shop:
        roundRectPath(cr, -0.53, -0.56, 1.06, 0.11, 0.05);
        break;
    case Kind::Pine:
        for (int i = 0; i < 3; ++i) {
            const double top = -0.5 + i * 0.2;
            // The snow covers the top 45% of a tier. At that depth, 0.45 * 0.38 = 0.171, the tier
            // is 45% as wide as at its base, so the edges run along the slopes. For the first tier
            // the half width is 0.14 * 0.45 = 0.063. The extra 0.01 makes the snow stand out past
            // the edge.
            const double half = (0.14 + i * 0.07) * 0.45;
            cairo_move_to(cr, 0, top - 0.01);
            cairo_line_to(cr, half + 0.01, top + 0.171);
            cairo_curve_to(cr, half * 0.4, top + 0.13, -half * 0.4, top + 0.2, -half - 0.01, top + 0.171);
            cairo_close_path(cr);
        }
        break;
    case Kind::Tree:
        ellipsePath(cr, 0, -0.45, 0.17, 0.07);
        ellipsePath(cr, -0.2, -0.28, 0.12, 0.05);
        ellipsePath(cr, 0.2, -0.28, 0.12, 0.05);
        break;
    case Kind::Bush:
        ellipsePath(cr, 0, -0.44, 0.28, 0.08);
        ellipsePath(cr, -0.42, -0.18, 0.16, 0.06);
        ellipsePath(cr, 0.42, -0.18, 0.16, 0.06);
        break;
    default:
        // Leaves before anything is painted, so the snowy flag has no effect on other kinds.
        return;
    }
    setColor(cr, {0.7, 0.8, 0.92});
    cairo_set_line_width(cr, 1.4 * o);
    // The white fill covers the inner half of this stroke, so about 0.7 * o of the blue edge stays
    // visible.
    cairo_stroke_preserve(cr);
    setColor(cr, white);
    fillParts(cr);
}

using DrawFunction = void (*)(cairo_t*, const Item&, double);

// One row of the table: the data handed out by kindInfo and the function that paints the kind.
struct KindEntry {
    KindInfo info;
    DrawFunction draw;
};

// In the order of the Kind enumeration.
const KindEntry kKinds[] = {
    {{"tree", 0.9, false, true, false}, tree},
    {{"pine", 0.6, false, true, false}, pine},
    {{"bush", 1.4, false, true, false}, bush},
    {{"flower", 0.5, true, true, false}, flower},
    {{"mushroom", 0.8, false, true, false}, mushroom},
    {{"butterfly", 1.2, false, true, false}, butterfly},
    {{"bird", 1.3, true, true, false}, bird},
    {{"cloud", 1.8, false, false, false}, cloud},
    {{"sun", 1.0, false, false, false}, sun},
    {{"house", 0.9, true, true, false}, house},
    {{"rock", 1.5, false, true, false}, rock},
    {{"balloon", 0.6, false, true, false}, balloon},
    {{"car", 1.9, true, true, false}, car},
    {{"lamp", 0.3, false, true, false}, lamp},
    {{"umbrella", 1.0, false, true, false}, umbrella},
    {{"shell", 1.1, false, true, false}, shell},
    {{"starfish", 1.0, false, true, false}, starfish},
    {{"fish", 1.6, true, true, false}, fish},
    {{"bubble", 1.0, false, false, false}, bubble},
    {{"seaweed", 0.5, false, true, false}, seaweed},
    {{"coral", 0.8, true, true, false}, coral},
    {{"crab", 1.4, false, true, false}, crab},
    {{"boat", 1.4, true, true, false}, boat},
    {{"planet", 1.3, true, true, false}, planet},
    {{"star", 1.0, false, true, false}, star},
    {{"rocket", 0.5, false, true, false}, rocket},
    {{"moon", 0.62, true, true, false}, moon},
    {{"ufo", 1.6, false, true, false}, ufo},
    {{"cup", 0.9, true, true, false}, cup},
    {{"pot", 1.4, false, true, false}, pot},
    {{"apple", 1.0, true, true, false}, apple},
    {{"plate", 2.0, false, true, false}, plate},
    {{"clock", 1.0, true, true, false}, clock},
    {{"jar", 0.8, false, true, false}, jar},
    {{"bottle", 0.4, false, true, false}, bottle},
    {{"jellyfish", 0.8, false, true, false}, jellyfish},
    {{"ball", 1.0, false, true, false}, ball},
    {{"bucket", 0.9, false, true, false}, bucket},
    {{"fence", 1.6, false, true, false}, shapes::fence},
    {{"flowerpot", 0.7, false, true, false}, shapes::flowerpot},
    {{"shop", 1.0, true, true, false}, shapes::shop},
    {{"bench", 1.8, false, true, false}, shapes::bench},
    {{"window", 0.9, false, false, true}, shapes::window},
    {{"shelf", shapes::kShelfAspect, false, false, true}, shapes::shelf},
    {{"table", 1.8, false, false, true}, shapes::table},
    {{"bed", 1.7, true, true, false}, shapes::bed},
    {{"picture", 1.3, false, true, false}, shapes::picture},
    {{"board", 1.6, false, false, true}, shapes::board},
    {{"barn", 1.2, false, false, true}, shapes::barn},
    {{"fountain", 1.4, false, false, true}, shapes::fountain},
    {{"tent", 1.3, false, true, false}, shapes::tent},
    {{"lighthouse", 0.45, false, true, true}, shapes::lighthouse},
    {{"crate", 1.0, false, true, false}, shapes::crate},
    {{"buoy", 0.7, false, true, false}, shapes::buoy},
    {{"stall", 1.5, false, true, true}, shapes::stall},
    {{"pyramid", 1.6, false, false, true}, shapes::pyramid},
    {{"flag", 0.7, true, true, false}, shapes::flag},
    {{"palm", 0.9, true, false, false}, shapes::palm},
    {{"cactus", 0.7, true, false, false}, shapes::cactus},
    {{"haystack", 1.2, true, false, false}, shapes::haystack},
    {{"log", 2.0, true, false, false}, shapes::trunkLog},
    {{"pear", 0.75, true, true, false}, shapes::pear},
    {{"melon", 1.3, false, false, false}, shapes::melon},
    {{"basket", 1.3, false, true, false}, shapes::basket},
    {{"kite", 0.8, false, true, false}, shapes::kite},
    {{"book", 1.0, true, true, false}, shapes::book},
    {{"globe", 0.9, false, false, false}, shapes::globe},
    {{"teddy", 0.8, false, true, false}, shapes::teddy},
    {{"gift", 1.0, false, true, false}, shapes::gift},
    {{"snowman", 0.7, false, false, false}, shapes::snowman},
    {{"sled", 1.8, true, true, false}, shapes::sled},
    {{"chest", 1.3, false, false, false}, shapes::chest},
    {{"crystal", 0.8, true, true, false}, shapes::crystal},
    {{"cow", 1.7, true, false, false}, shapes::cow},
    {{"sheep", 1.4, true, false, false}, shapes::sheep},
    {{"chicken", 1.0, true, true, false}, shapes::chicken},
    {{"duck", 1.2, true, true, false}, shapes::duck},
    {{"owl", 0.8, false, true, false}, shapes::owl},
    {{"hedgehog", 1.5, true, false, false}, shapes::hedgehog},
    {{"octopus", 0.7, false, true, false}, shapes::octopus},
    {{"turtle", 1.5, true, true, false}, shapes::turtle},
    {{"camel", 1.4, true, false, false}, shapes::camel},
    {{"satellite", 1.6, false, true, false}, shapes::satellite},
    {{"comet", 1.6, true, true, false}, shapes::comet},
    {{"alien", 0.8, false, true, false}, shapes::alien},
    {{"robot", 0.7, false, true, false}, shapes::robot},
    {{"blanket", 2.6, false, true, true}, shapes::blanket},
    {{"campfire", 1.1, false, false, false}, shapes::campfire},
    {{"dog", 1.3, true, true, false}, shapes::dog},
};

// Fails the build when a kind is added without a row, or a row without a kind. It compares the
// count only: two swapped rows still compile, and each kind would then get the other's data and
// drawing.
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == static_cast<size_t>(kLastKind) + 1);

} // namespace

// Returns a reference into the constant table, so it stays valid for the whole run. The value is
// used directly as an index and has to be an enumerator no greater than kLastKind.
const KindInfo& kindInfo(Kind kind) {
    return kKinds[static_cast<size_t>(kind)].info;
}

// The size is the height, and the width follows from the aspect; x is the middle and bottom the
// lower edge. A house (aspect 0.9) with x = 200, bottom = 300 and size = 100 gives {155, 200, 90,
// 100}. Mirroring does not matter, since the frame is symmetrical about x.
Box boxOf(const Item& item) {
    const double w = kindInfo(item.kind).aspect * item.size;
    return {item.x - w / 2, item.bottom - item.size, w, item.size};
}

void drawItem(cairo_t* cr, const Item& item) {
    if (!item.visible) {
        return;
    }
    cairo_save(cr);
    // Puts the unit frame's origin at the middle of the item, so that y = 0.5 lands on bottom. The
    // move has to come before the scale, or the offset would be multiplied by the size.
    cairo_translate(cr, item.x, item.bottom - item.size / 2);
    // A negative x scale mirrors the drawing about the item's own centre line. The size must not
    // be zero: cairo cannot invert such a matrix and puts the context into an error state, and the
    // outline width below divides by it.
    cairo_scale(cr, item.mirrored ? -item.size : item.size, item.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Line widths are scaled along with the shape, so dividing by the size keeps outlines at 2.6
    // canvas units for every item. At size 130 the function gets 0.02, and 0.02 * 130 = 2.6.
    kKinds[static_cast<size_t>(item.kind)].draw(cr, item, 2.6 / item.size);
    if (item.snowy) {
        snow(cr, item, 2.6 / item.size);
    }
    // Also drops the line cap, line width and colour the draw function set, so nothing carries
    // over to the next item.
    cairo_restore(cr);
}

// Works in canvas coordinates, without drawItem's transform, so it can be called separately from
// it. It expects an empty path, since cairo_arc would connect to an existing point, and it leaves
// the context's source changed.
void drawLight(cairo_t* cr, const Item& item) {
    if (!item.visible) {
        return;
    }
    // Where the light sits in the kind's unit frame, and how far it glows (in item heights).
    double lx = 0;
    double ly = 0;
    double radius = 0;
    switch (item.kind) {
    case Kind::Lamp:
        lx = 0, ly = -0.39, radius = item.detail ? 0.22 : 0;
        break;
    case Kind::House:
        lx = -0.18, ly = 0.12, radius = item.detail ? 0.2 : 0;
        break;
    case Kind::Shop:
        // The shop, the lighthouse and the campfire glow whether or not detail is set, unlike the
        // lamp and the house.
        lx = -0.17, ly = 0.15, radius = 0.24;
        break;
    case Kind::Lighthouse:
        lx = 0, ly = -0.35, radius = 0.22;
        break;
    case Kind::Campfire:
        lx = 0, ly = 0.1, radius = 0.5;
        break;
    default:
        break;
    }
    // Covers both the kinds with no light and a lamp or house that is switched off.
    if (radius <= 0) {
        return;
    }
    // Repeats drawItem's transform by hand, including the mirrored x. A mirrored house with x =
    // 100, bottom = 200 and size = 100 gets its glow at (118, 162) with a radius of 20.
    const double cx = item.x + (item.mirrored ? -lx : lx) * item.size;
    const double cy = item.bottom - item.size / 2 + ly * item.size;
    const double r = radius * item.size;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.9, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1.0, 0.84, 0.4, 0.28);
    // The glow fades to full transparency exactly at the radius of the filled circle, so no edge
    // shows there.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.8, 0.35, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

} // namespace tools::levelgen
