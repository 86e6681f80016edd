/*
 * Paints plants, food, toys and other things as small vector pictures, one function per kind. A
 * painter lays down a path and hands it to a helper from Paint.h, which paints it and leaves the
 * path empty for the next part. Later parts cover earlier ones, so the order of calls decides what
 * stands in front and hides the joins. Colours come from the item or from fixed tones, and the
 * item's detail flag adds an extra part. The painters share no state but the cairo context, where
 * strokeLine leaves its width and round caps set.
 */
#include "Paint.h"
#include "Shapes.h"

#include <array>
#include <cmath>

namespace tools::levelgen::shapes {
namespace {

constexpr Color kWhite{1, 1, 1};
constexpr Color kBrown{0.55, 0.36, 0.2};
constexpr Color kDark{0.15, 0.18, 0.24};
constexpr Color kYellow{1.0, 0.84, 0.25};
constexpr Color kLeaf{0.3, 0.66, 0.3};
constexpr Color kGold{1.0, 0.76, 0.2};
constexpr Color kPink{1.0, 0.5, 0.72};

// Adds a turned ellipse to the current path without painting it. cairo transforms points as they
// are added and the restore leaves the path alone, so the ellipse stays turned while later strokes
// and gradients use the caller's frame.
void rotatedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

} // namespace

void palm(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.02, -0.3);
    cairo_curve_to(cr, 0.1, 0.0, 0.02, 0.3, 0.08, 0.5);
    cairo_line_to(cr, -0.08, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.04, 0.0, -0.1, -0.3);
    cairo_close_path(cr);
    fillShaded(cr, kBrown, -0.3, 0.5, o);
    if (it.detail) {
        // These balls go between trunk and fronds, so that the fronds cover their tops.
        for (double x : {-0.1, 0.04}) {
            ellipsePath(cr, x, -0.15, 0.065, 0.065);
        }
        fillFlat(cr, {0.45, 0.3, 0.15}, o);
    }
    // The fronds are one shape with one outline.
    for (double a : {-2.6, -2.0, -1.2, -0.5, 0.1}) {
        // The same angle places the frond around the crown at (-0.04, -0.22) and turns its long
        // axis, so it points outwards: -2.6 puts its centre near (-0.23, -0.29).
        rotatedEllipse(cr, -0.04 + 0.22 * std::cos(a), -0.22 + 0.14 * std::sin(a), 0.26, 0.07, a);
    }
    fillShaded(cr, it.main, -0.5, -0.15, o);
}

// Each arm is an upright piece and a crossbar that runs into the trunk: the left bar ends at x =
// -0.05, inside the trunk's edge at -0.13. All five pieces must share one fill, or outlines would
// show at the joints.
void cactus(cairo_t* cr, const Item& it, double o) {
    roundRectPath(cr, -0.13, -0.5, 0.26, 1.0, 0.13);
    roundRectPath(cr, -0.35, -0.2, 0.14, 0.34, 0.07);
    roundRectPath(cr, -0.35, 0.02, 0.3, 0.12, 0.06);
    roundRectPath(cr, 0.21, -0.34, 0.14, 0.36, 0.07);
    roundRectPath(cr, 0.05, -0.08, 0.3, 0.12, 0.06);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    if (it.detail) {
        for (int i = 0; i < 5; ++i) {
            // Five petals, 72 degrees apart, circle the top of the trunk. Neighbouring centres are
            // about 0.08 apart and the radius is 0.06, so the petals overlap into one flower.
            const double a = i * 2 * M_PI / 5;
            ellipsePath(cr, 0.07 * std::cos(a), -0.5 + 0.07 * std::sin(a), 0.06, 0.06);
        }
        fillFlat(cr, kPink, o * 0.7);
    }
}

void haystack(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.58, 0.5);
    cairo_curve_to(cr, -0.6, -0.1, -0.3, -0.5, 0.0, -0.5);
    cairo_curve_to(cr, 0.3, -0.5, 0.6, -0.1, 0.58, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    for (double x : {-0.3, 0.0, 0.3}) {
        cairo_move_to(cr, x * 0.8, -0.1);
        cairo_line_to(cr, x, 0.4);
    }
    strokeLine(cr, darker(it.main, 0.3), 0.03);
    if (it.detail) {
        // The bale is painted after the straw lines because it hides the lower end of the right
        // one.
        roundRectPath(cr, 0.2, 0.18, 0.38, 0.32, 0.06);
        fillShaded(cr, darker(it.main, 0.08), 0.18, 0.5, o);
    }
}

void trunkLog(cairo_t* cr, const Item& it, double o) {
    // The branch comes before the log: its foot at y = -0.2 lies below the log's top edge at -0.3
    // and is hidden by it.
    if (it.detail) {
        cairo_move_to(cr, 0.1, -0.2);
        cairo_line_to(cr, 0.3, -0.5);
        cairo_line_to(cr, 0.42, -0.44);
        cairo_line_to(cr, 0.3, -0.2);
        cairo_close_path(cr);
        fillShaded(cr, it.main, -0.5, -0.2, o);
    }
    roundRectPath(cr, -0.9, -0.3, 1.7, 0.8, 0.2);
    fillShaded(cr, it.main, -0.3, 0.5, o);
    // The cut face is centred on the log's right edge, x = -0.9 + 1.7 = 0.8, so half of it sticks
    // out beyond the body.
    ellipsePath(cr, 0.8, 0.1, 0.16, 0.38);
    fillFlat(cr, {0.86, 0.7, 0.48}, o);
    ellipsePath(cr, 0.8, 0.1, 0.07, 0.18);
    setColor(cr, {0.66, 0.5, 0.32});
    cairo_set_line_width(cr, o);
    cairo_stroke(cr);
}

void pear(cairo_t* cr, const Item& it, double o) {
    // The stem starts at y = -0.34, just under the body's top at -0.16 - 0.2 = -0.36, so the body
    // painted later covers its lower end.
    cairo_move_to(cr, 0, -0.34);
    cairo_line_to(cr, 0.04, -0.5);
    strokeLine(cr, kBrown, 0.05);
    if (it.detail) {
        rotatedEllipse(cr, 0.16, -0.42, 0.13, 0.05, -0.4);
        fillFlat(cr, kLeaf, o * 0.6);
    }
    ellipsePath(cr, 0, -0.16, 0.18, 0.2);
    ellipsePath(cr, 0, 0.18, 0.33, 0.32);
    fillShaded(cr, it.main, -0.36, 0.5, o);
}

void melon(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0.04, 0.62, 0.44);
    fillShaded(cr, it.main, -0.4, 0.48, o);
    if (it.detail) {
        cairo_save(cr);
        // The fill above used up the first ellipse, so it is laid down again as the clip. The
        // stripes run from -0.42 to 0.5, past the body's -0.4 to 0.48, and are trimmed at its
        // edge. They must be stroked before the restore, which lifts the clip.
        ellipsePath(cr, 0, 0.04, 0.62, 0.44);
        cairo_clip(cr);
        for (double x : {-0.4, -0.13, 0.13, 0.4}) {
            cairo_move_to(cr, x * 0.7, -0.42);
            cairo_curve_to(cr, x * 1.3, -0.1, x * 1.3, 0.2, x * 0.7, 0.5);
        }
        strokeLine(cr, darker(it.main, 0.45), 0.07);
        cairo_restore(cr);
    }
}

void basket(cairo_t* cr, const Item& it, double o) {
    cairo_new_sub_path(cr);
    // With y pointing down, the arc from pi to 2 pi passes over the top, and its highest point is
    // -0.08 - 0.42 = -0.5. Handle and contents are painted first so that the basket's front hides
    // their lower parts.
    cairo_arc(cr, 0, -0.08, 0.42, M_PI, 2 * M_PI);
    strokeLine(cr, darker(it.main, 0.3), 0.06);
    if (it.detail) {
        for (double x : {-0.26, 0.0, 0.26}) {
            ellipsePath(cr, x, -0.1, 0.14, 0.14);
        }
        fillShaded(cr, it.accent, -0.24, 0.04, o);
    }
    cairo_move_to(cr, -0.6, -0.08);
    cairo_line_to(cr, 0.6, -0.08);
    cairo_line_to(cr, 0.44, 0.5);
    cairo_line_to(cr, -0.44, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.08, 0.5, o);
    for (double y : {0.1, 0.28}) {
        cairo_move_to(cr, -0.55, y);
        cairo_line_to(cr, 0.55, y);
    }
    strokeLine(cr, darker(it.main, 0.3), 0.03);
}

void kite(cairo_t* cr, const Item& it, double o) {
    // The tail starts at y = 0, slightly above the sail's lower corner at 0.02, so the sail
    // painted later covers the join.
    cairo_move_to(cr, 0, 0.0);
    cairo_curve_to(cr, 0.2, 0.15, -0.2, 0.3, 0.05, 0.5);
    strokeLine(cr, kDark, 0.02);
    if (it.detail) {
        for (double y : {0.18, 0.36}) {
            cairo_move_to(cr, 0.0, y);
            cairo_line_to(cr, -0.1, y - 0.05);
            cairo_line_to(cr, -0.1, y + 0.05);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.0, y);
            cairo_line_to(cr, 0.1, y - 0.05);
            cairo_line_to(cr, 0.1, y + 0.05);
            cairo_close_path(cr);
        }
        fillFlat(cr, it.accent, o * 0.6);
    }
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, 0.3, -0.24);
    cairo_line_to(cr, 0, 0.02);
    cairo_line_to(cr, -0.3, -0.24);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.02, o);
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, 0, 0.02);
    cairo_line_to(cr, -0.3, -0.24);
    cairo_close_path(cr);
    // The left half is recoloured without an outline; the one around the whole sail lies outside
    // this area and stays visible.
    fillPlain(cr, it.accent);
}

void book(cairo_t* cr, const Item& it, double o) {
    const Color colours[] = {it.main, it.accent, {0.3, 0.6, 0.9}};
    const int count = it.detail ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        // Books are stacked from the bottom up: the tops lie at 0.2, -0.1 and, with the detail,
        // -0.4. Each is 0.28 high in a step of 0.3, which leaves a gap of 0.02. A higher count
        // would need more entries in colours.
        const double y = 0.5 - (i + 1) * 0.3;
        const double shift = (i % 2 == 0) ? 0.0 : 0.06;
        roundRectPath(cr, -0.5 + shift, y, 0.94, 0.28, 0.04);
        fillShaded(cr, colours[i], y, y + 0.28, o);
        cairo_rectangle(cr, 0.3 + shift, y + 0.05, 0.1, 0.18);
        fillPlain(cr, {0.98, 0.96, 0.9});
    }
}

void globe(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, 0.24);
    cairo_line_to(cr, 0, 0.42);
    strokeLine(cr, kDark, 0.05);
    roundRectPath(cr, -0.24, 0.4, 0.48, 0.1, 0.04);
    fillFlat(cr, kDark, o);
    ellipsePath(cr, 0, -0.1, 0.34, 0.34);
    fillShaded(cr, {0.35, 0.65, 0.95}, -0.44, 0.24, o);
    cairo_save(cr);
    ellipsePath(cr, 0, -0.1, 0.34, 0.34);
    cairo_clip(cr);
    // The clip holds the land inside the ball if these ellipses are moved or enlarged; the second
    // one already reaches about 0.33 from the centre, against a radius of 0.34.
    ellipsePath(cr, -0.12, -0.2, 0.14, 0.1);
    ellipsePath(cr, 0.14, 0.04, 0.12, 0.14);
    fillPlain(cr, it.main);
    cairo_restore(cr);
    if (it.detail) {
        cairo_new_sub_path(cr);
        // The ring sweeps 1.8 pi and leaves a gap of 36 degrees centred straight down, where the
        // stand passes.
        cairo_arc(cr, 0, -0.1, 0.42, 0.6 * M_PI, 2.4 * M_PI);
        strokeLine(cr, kGold, 0.06);
    }
}

void teddy(cairo_t* cr, const Item& it, double o) {
    // Body and limbs, then head and ears: two united shapes.
    ellipsePath(cr, 0, 0.2, 0.28, 0.28);
    ellipsePath(cr, -0.3, 0.12, 0.1, 0.15);
    ellipsePath(cr, 0.3, 0.12, 0.1, 0.15);
    ellipsePath(cr, -0.18, 0.42, 0.13, 0.09);
    ellipsePath(cr, 0.18, 0.42, 0.13, 0.09);
    fillShaded(cr, it.main, -0.1, 0.5, o);
    // The head is a separate fill after the body, so its own outline shows where it overlaps the
    // body; in one fill the two would melt together.
    ellipsePath(cr, 0, -0.22, 0.22, 0.2);
    ellipsePath(cr, -0.18, -0.38, 0.09, 0.09);
    ellipsePath(cr, 0.18, -0.38, 0.09, 0.09);
    fillShaded(cr, it.main, -0.48, 0.0, o);
    ellipsePath(cr, 0, -0.14, 0.09, 0.07);
    fillFlat(cr, lighter(it.main, 0.5), o * 0.6);
    for (double x : {-0.08, 0.08}) {
        ellipsePath(cr, x, -0.26, 0.03, 0.03);
    }
    ellipsePath(cr, 0, -0.16, 0.03, 0.025);
    fillPlain(cr, kDark);
    if (it.detail) {
        cairo_move_to(cr, 0, -0.02);
        cairo_line_to(cr, -0.14, -0.08);
        cairo_line_to(cr, -0.14, 0.04);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, -0.02);
        cairo_line_to(cr, 0.14, -0.08);
        cairo_line_to(cr, 0.14, 0.04);
        cairo_close_path(cr);
        fillFlat(cr, it.accent, o * 0.6);
    }
}

void gift(cairo_t* cr, const Item& it, double o) {
    if (it.detail) {
        ellipsePath(cr, -0.14, -0.4, 0.14, 0.09);
        ellipsePath(cr, 0.14, -0.4, 0.14, 0.09);
        fillFlat(cr, it.accent, o);
    }
    cairo_rectangle(cr, -0.42, -0.16, 0.84, 0.66);
    fillShaded(cr, it.main, -0.16, 0.5, o);
    // The lid overlaps the box by 0.02 and juts out 0.06 on both sides. It also covers the foot of
    // the bow, and the ribbon comes last to run over lid and box.
    cairo_rectangle(cr, -0.48, -0.32, 0.96, 0.18);
    fillShaded(cr, it.main, -0.32, -0.14, o);
    cairo_rectangle(cr, -0.07, -0.32, 0.14, 0.82);
    fillPlain(cr, it.accent);
}

// The snow, hat and nose have fixed colours, so the item's main colour appears only in the scarf,
// when the detail is on.
void snowman(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0.26, 0.3, 0.25);
    ellipsePath(cr, 0, -0.06, 0.22, 0.19);
    ellipsePath(cr, 0, -0.3, 0.15, 0.14);
    fillShaded(cr, {0.98, 0.99, 1.0}, -0.44, 0.5, o);
    cairo_rectangle(cr, -0.12, -0.5, 0.24, 0.1);
    cairo_rectangle(cr, -0.17, -0.42, 0.34, 0.04);
    fillFlat(cr, kDark, o);
    for (double x : {-0.05, 0.05}) {
        ellipsePath(cr, x, -0.32, 0.022, 0.022);
    }
    for (double y : {-0.08, 0.02, 0.22}) {
        ellipsePath(cr, 0, y, 0.025, 0.025);
    }
    fillPlain(cr, kDark);
    cairo_move_to(cr, 0, -0.29);
    cairo_line_to(cr, 0.14, -0.26);
    cairo_line_to(cr, 0, -0.24);
    cairo_close_path(cr);
    fillPlain(cr, {1.0, 0.55, 0.15});
    if (it.detail) {
        roundRectPath(cr, -0.17, -0.2, 0.34, 0.07, 0.03);
        roundRectPath(cr, 0.06, -0.2, 0.08, 0.22, 0.03);
        fillFlat(cr, it.main, o * 0.7);
    }
}

void sled(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.85, 0.38);
    cairo_line_to(cr, 0.7, 0.38);
    cairo_curve_to(cr, 0.9, 0.38, 0.9, 0.1, 0.78, 0.08);
    strokeLine(cr, kDark, 0.07);
    for (double x : {-0.5, 0.4}) {
        // The posts reach from the runner at 0.38 up to 0.0, behind the deck whose lower edge is
        // at 0.04, so the deck has to be painted after them.
        cairo_rectangle(cr, x, 0.0, 0.06, 0.38);
    }
    fillFlat(cr, kDark, o * 0.6);
    roundRectPath(cr, -0.75, -0.16, 1.5, 0.2, 0.05);
    fillShaded(cr, it.main, -0.16, 0.04, o);
    if (it.detail) {
        cairo_move_to(cr, 0.75, -0.06);
        cairo_curve_to(cr, 0.9, -0.3, 0.9, -0.5, 0.7, -0.48);
        strokeLine(cr, it.accent, 0.05);
    }
}

void chest(cairo_t* cr, const Item& it, double o) {
    if (it.detail) {
        for (double x : {-0.24, -0.04, 0.16, 0.34, 0.06}) {
            // The comparison is exact because both sides are the same literal, so the two must be
            // changed together. It lifts that coin to -0.38, above the row at -0.26.
            ellipsePath(cr, x, x == 0.06 ? -0.38 : -0.26, 0.11, 0.07);
        }
        fillFlat(cr, kGold, o * 0.7);
    }
    cairo_rectangle(cr, -0.6, -0.08, 1.2, 0.58);
    fillShaded(cr, it.main, -0.08, 0.5, o);
    cairo_move_to(cr, -0.6, -0.08);
    // The curve covers only three quarters of the way to its control points: the lid peaks at
    // -0.08 - 0.75 * 0.24 = -0.26, not at -0.32.
    cairo_curve_to(cr, -0.6, -0.32, 0.6, -0.32, 0.6, -0.08);
    cairo_close_path(cr);
    fillShaded(cr, lighter(it.main, 0.1), -0.3, -0.08, o);
    for (double x : {-0.46, 0.38}) {
        cairo_rectangle(cr, x, -0.24, 0.08, 0.74);
    }
    fillPlain(cr, kGold);
    roundRectPath(cr, -0.08, -0.06, 0.16, 0.18, 0.03);
    fillFlat(cr, kGold, o * 0.6);
}

void crystal(cairo_t* cr, const Item& it, double o) {
    // Builds one pointed column standing on base and leaning right for a positive tilt. The
    // restore comes before the fill so that the gradient stays upright and runs over the same -0.5
    // to 0.5 for all columns. The shoulders sit w / 2 below the tip: for the middle column at
    // -0.37, with the tip at -0.5.
    const auto prism = [&](double x, double base, double w, double h, double tilt) {
        cairo_save(cr);
        cairo_translate(cr, x, base);
        cairo_rotate(cr, tilt);
        cairo_move_to(cr, -w / 2, 0);
        cairo_line_to(cr, -w / 2, -h + w / 2);
        cairo_line_to(cr, 0, -h);
        cairo_line_to(cr, w / 2, -h + w / 2);
        cairo_line_to(cr, w / 2, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillShaded(cr, it.main, -0.5, 0.5, o);
    };
    if (it.detail) {
        prism(0.2, 0.5, 0.2, 0.62, 0.35);
    }
    // Each column has its own fill, so the middle one, painted last, stands in front with its
    // outline unbroken.
    prism(-0.2, 0.5, 0.2, 0.7, -0.3);
    prism(0.0, 0.5, 0.26, 1.0, 0.0);
    ellipsePath(cr, -0.02, -0.1, 0.03, 0.16);
    fillPlain(cr, kWhite, 0.6);
}

// A picnic blanket on the ground in perspective, striped in its second colour (checked when the
// detail is on); the things of the picnic stand on it.
void blanket(cairo_t* cr, const Item& it, double o) {
    // Filling, clipping and stroking each use up the path, so the outline of the cloth is laid
    // down anew for each of them.
    const auto cloth = [&] {
        cairo_move_to(cr, -1.0, -0.5);
        cairo_line_to(cr, 1.0, -0.5);
        cairo_line_to(cr, 1.3, 0.5);
        cairo_line_to(cr, -1.3, 0.5);
        cairo_close_path(cr);
    };
    cloth();
    fillShaded(cr, it.main, -0.5, 0.5, o);
    cairo_save(cr);
    cloth();
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = -1.2 + i * 0.3;
        // The factor 0.77 is the ratio of the cloth's half widths, 1.0 / 1.3, so the stripes
        // converge like its sides. The last stripe spans 1.2 to 1.34 at the bottom and is clipped
        // at the edge.
        cairo_move_to(cr, x * 0.77, -0.5);
        cairo_line_to(cr, x * 0.77 + 0.11, -0.5);
        cairo_line_to(cr, x + 0.14, 0.5);
        cairo_line_to(cr, x, 0.5);
        cairo_close_path(cr);
    }
    if (it.detail) {
        for (double y : {-0.3, 0.02, 0.3}) {
            cairo_rectangle(cr, -1.4, y, 2.8, 0.1);
        }
    }
    // Stripes and bars go into one fill and run the same way round, so their crossings neither
    // leave holes nor get the 0.85 opacity twice.
    setColor(cr, it.accent, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    // The edge is stroked again after the stripes, which cover the cloth right up to its border,
    // and after the restore, as the clip would cut off its outer half.
    cloth();
    setColor(cr, darker(it.main, 0.5));
    cairo_set_line_width(cr, o);
    cairo_stroke(cr);
}

// Logs crossed under a fire; with the detail a kettle hangs over it.
void campfire(cairo_t* cr, const Item& it, double o) {
    for (double side : {-1.0, 1.0}) {
        rotatedEllipse(cr, 0, 0.38, 0.46, 0.08, side * 0.25);
    }
    fillShaded(cr, kBrown, 0.28, 0.5, o);
    cairo_move_to(cr, 0, -0.3);
    cairo_curve_to(cr, 0.3, 0.0, 0.3, 0.34, 0, 0.34);
    cairo_curve_to(cr, -0.3, 0.34, -0.3, 0.0, 0, -0.3);
    cairo_close_path(cr);
    fillShaded(cr, {1.0, 0.55, 0.15}, -0.3, 0.34, o);
    cairo_move_to(cr, 0, 0.0);
    cairo_curve_to(cr, 0.14, 0.14, 0.14, 0.32, 0, 0.32);
    cairo_curve_to(cr, -0.14, 0.32, -0.14, 0.14, 0, 0.0);
    cairo_close_path(cr);
    fillPlain(cr, kYellow);
    // The kettle and its poles come after the flames, so they stand in front, and the kettle hides
    // the flame's tip. The item's colours are not used here; only the detail changes the picture.
    if (it.detail) {
        cairo_move_to(cr, -0.5, 0.5);
        cairo_line_to(cr, 0, -0.5);
        cairo_line_to(cr, 0.5, 0.5);
        strokeLine(cr, darker(kBrown, 0.2), 0.05);
        roundRectPath(cr, -0.14, -0.42, 0.28, 0.2, 0.06);
        fillShaded(cr, {0.35, 0.38, 0.42}, -0.42, -0.22, o);
    }
}

} // namespace tools::levelgen::shapes
