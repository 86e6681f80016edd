/*
 * Paints animals, space objects and a few characters, one function per kind, in a unit-sized space
 * with y pointing down. Each function builds paths on the cairo context and passes them to fill or
 * stroke helpers, with far parts first and eyes, beaks and badges on top. Body parts that should
 * share one colour run are gathered in a single path before the fill. The small helpers for eyes
 * and legs paint at once, using whatever path is pending, so where they are called matters. The
 * item's detail flag switches one feature in each kind.
 */
#include "Paint.h"
#include "Shapes.h"

#include <array>
#include <cmath>

namespace tools::levelgen::shapes {
namespace {

// Fixed colours for features that stay the same whatever the item's main and accent are.
constexpr Color kWhite{1, 1, 1};
constexpr Color kDark{0.15, 0.18, 0.24};
constexpr Color kOrange{1.0, 0.6, 0.15};
constexpr Color kRed{0.9, 0.22, 0.2};
constexpr Color kGold{1.0, 0.76, 0.2};
constexpr Color kPanel{0.25, 0.45, 0.85};

// Everything scales with r, the outline included. The pupil has half the radius and sits 0.2 r to
// the right, so its edge reaches 0.7 r and the creature looks that way. For r = 0.1 the pupil is
// 0.05 wide to each side of a centre moved by 0.02.
void eye(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x, y, r, r);
    fillFlat(cr, kWhite, r * 0.3);
    ellipsePath(cr, x + r * 0.2, y, r * 0.5, r * 0.5);
    fillPlain(cr, kDark);
}

// Adds a tilted ellipse to the path without painting it. The translation and rotation apply only
// while the points are added; the restore drops them but keeps the path, so the caller fills it in
// normal coordinates.
void rotatedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

// Here xs holds the centres of the legs, and top and bottom are y positions with top the smaller.
// The legs are filled before returning, together with any path still pending, so call this before
// starting the body's path, unless sharing the leg colour is wanted, as with the robot's arms.
void legs(cairo_t* cr, std::initializer_list<double> xs, double top, double bottom, double width,
          const Color& c, double o) {
    for (double x : xs) {
        roundRectPath(cr, x - width / 2, top, width, bottom - top, width * 0.3);
    }
    fillFlat(cr, c, o);
}

} // namespace

void cow(cairo_t* cr, const Item& it, double o) {
    // Legs start at 0.1, well inside the body that ends at 0.26, so the body painted next hides
    // their tops.
    legs(cr, {-0.5, -0.3, 0.3, 0.5}, 0.1, 0.5, 0.1, it.main, o);
    roundRectPath(cr, -0.66, -0.3, 1.22, 0.56, 0.2);
    fillShaded(cr, it.main, -0.3, 0.26, o);
    if (it.detail) {
        cairo_save(cr);
        // The body is traced again as a clip because its fill used up the first path. The clip
        // keeps the patches on the hide wherever they are placed, and it must be undone before the
        // horns, which lie wholly outside it.
        roundRectPath(cr, -0.66, -0.3, 1.22, 0.56, 0.2);
        cairo_clip(cr);
        ellipsePath(cr, -0.3, -0.12, 0.2, 0.15);
        ellipsePath(cr, 0.2, 0.08, 0.18, 0.16);
        fillPlain(cr, kDark);
        cairo_restore(cr);
    }
    // The horns end at -0.36, below the top of the head at -0.4, so the head painted after them
    // covers their roots.
    cairo_move_to(cr, 0.56, -0.46);
    cairo_line_to(cr, 0.62, -0.36);
    cairo_move_to(cr, 0.8, -0.46);
    cairo_line_to(cr, 0.74, -0.36);
    strokeLine(cr, {0.9, 0.85, 0.7}, 0.05);
    roundRectPath(cr, 0.5, -0.4, 0.32, 0.4, 0.12);
    fillShaded(cr, it.main, -0.4, 0.0, o);
    roundRectPath(cr, 0.52, -0.14, 0.3, 0.16, 0.07);
    fillFlat(cr, {1.0, 0.75, 0.75}, o * 0.7);
    ellipsePath(cr, 0.6, -0.26, 0.03, 0.03);
    ellipsePath(cr, 0.74, -0.26, 0.03, 0.03);
    fillPlain(cr, kDark);
}

void sheep(cairo_t* cr, const Item& it, double o) {
    legs(cr, {-0.34, -0.14, 0.16, 0.36}, 0.1, 0.5, 0.08, kDark, o);
    // The fleece: many puffs, one outline.
    for (auto [x, y, r] : {std::array<double, 3>{-0.34, -0.04, 0.2},
                           {-0.12, -0.16, 0.22},
                           {0.14, -0.14, 0.22},
                           {0.34, -0.02, 0.19},
                           {0.1, 0.1, 0.24},
                           {-0.18, 0.1, 0.22}}) {
        ellipsePath(cr, x, y, r, r);
    }
    fillShaded(cr, it.main, -0.38, 0.34, o);
    ellipsePath(cr, 0.5, -0.16, 0.13, 0.16);
    fillFlat(cr, kDark, o);
    ellipsePath(cr, 0.54, -0.2, 0.03, 0.03);
    fillPlain(cr, kWhite);
    if (it.detail) {
        roundRectPath(cr, 0.3, -0.04, 0.2, 0.07, 0.03);
        fillFlat(cr, it.accent, o * 0.6);
        // The bell is centred below the collar but overlaps its lower edge, so it has to come
        // second.
        ellipsePath(cr, 0.4, 0.06, 0.06, 0.06);
        fillFlat(cr, kGold, o * 0.6);
    }
}

void chicken(cairo_t* cr, const Item& it, double o) {
    // The legs begin at 0.3, inside the body that reaches 0.34, and are stroked first so that only
    // the lower part shows.
    cairo_move_to(cr, -0.06, 0.3);
    cairo_line_to(cr, -0.08, 0.5);
    cairo_move_to(cr, 0.1, 0.3);
    cairo_line_to(cr, 0.12, 0.5);
    strokeLine(cr, kOrange, 0.05);
    ellipsePath(cr, 0, 0.08, 0.34, 0.26);
    ellipsePath(cr, 0.22, -0.22, 0.15, 0.15);
    cairo_move_to(cr, -0.2, -0.02);
    cairo_line_to(cr, -0.44, -0.3);
    cairo_line_to(cr, -0.36, 0.1);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.36, 0.34, o);
    // The comb's lobes are 0.1 wide but only 0.08 apart, so they overlap into one crest. It is
    // painted after the head and lies over its top edge.
    for (double x : {0.16, 0.24, 0.32}) {
        ellipsePath(cr, x, -0.38, 0.05, 0.06);
    }
    fillFlat(cr, kRed, o * 0.5);
    cairo_move_to(cr, 0.36, -0.24);
    cairo_line_to(cr, 0.47, -0.2);
    cairo_line_to(cr, 0.36, -0.16);
    cairo_close_path(cr);
    fillPlain(cr, kOrange);
    ellipsePath(cr, 0.26, -0.25, 0.03, 0.03);
    fillPlain(cr, kDark);
    if (it.detail) {
        cairo_move_to(cr, -0.14, 0.0);
        cairo_curve_to(cr, 0.0, -0.12, 0.2, 0.0, 0.16, 0.16);
        // The second curve ends where the wing began, so the outline is complete without closing
        // the path. The duck's wing is built the same way.
        cairo_curve_to(cr, 0.0, 0.24, -0.16, 0.16, -0.14, 0.0);
        fillFlat(cr, darker(it.main, 0.2), o * 0.6);
    }
}

void duck(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.5, -0.06);
    // The control points at 0.5 are not reached: halfway along, the curve is at about 0.38. The
    // shading therefore ends at 0.4.
    cairo_curve_to(cr, -0.5, 0.5, 0.4, 0.5, 0.42, 0.1);
    cairo_curve_to(cr, 0.3, 0.02, 0.1, 0.02, 0.0, 0.08);
    cairo_curve_to(cr, -0.2, 0.08, -0.36, -0.06, -0.5, -0.06);
    cairo_close_path(cr);
    ellipsePath(cr, 0.22, -0.16, 0.16, 0.16);
    fillShaded(cr, it.main, -0.32, 0.4, o);
    cairo_move_to(cr, 0.36, -0.18);
    cairo_line_to(cr, 0.56, -0.12);
    cairo_line_to(cr, 0.36, -0.06);
    cairo_close_path(cr);
    fillFlat(cr, kOrange, o * 0.6);
    ellipsePath(cr, 0.26, -0.2, 0.03, 0.03);
    fillPlain(cr, kDark);
    if (it.detail) {
        cairo_move_to(cr, -0.26, 0.12);
        cairo_curve_to(cr, -0.1, 0.0, 0.14, 0.06, 0.14, 0.2);
        cairo_curve_to(cr, 0.0, 0.3, -0.2, 0.26, -0.26, 0.12);
        fillFlat(cr, darker(it.main, 0.2), o * 0.6);
    }
}

void owl(cairo_t* cr, const Item& it, double o) {
    ellipsePath(cr, 0, 0.08, 0.36, 0.42);
    // The ear tufts join the path before the fill, so they take the same colour run as the body.
    // Its limits stay the same without them, and the body's colours do not shift with the flag.
    if (it.detail) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 0.12, -0.28);
            cairo_line_to(cr, side * 0.32, -0.5);
            cairo_line_to(cr, side * 0.34, -0.2);
            cairo_close_path(cr);
        }
    }
    fillShaded(cr, it.main, -0.5, 0.5, o);
    ellipsePath(cr, 0, 0.22, 0.22, 0.24);
    fillPlain(cr, lighter(it.main, 0.45));
    eye(cr, -0.13, -0.12, 0.11);
    eye(cr, 0.13, -0.12, 0.11);
    cairo_move_to(cr, -0.04, -0.02);
    cairo_line_to(cr, 0.04, -0.02);
    cairo_line_to(cr, 0, 0.06);
    cairo_close_path(cr);
    fillPlain(cr, kOrange);
}

void hedgehog(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.62, 0.4);
    const int spikes = 9;
    // Walks from pi to 2 pi, which with y pointing down is the arc over the back from left to
    // right. Even steps give the valleys at radius 0.46 and odd steps the tips at 0.6, so 18 steps
    // make nine spikes and both ends fall on a valley. Step 9 is the middle tip: x = -0.06, y =
    // 0.4 - 0.6 * 1.25 * 0.75, about -0.16.
    for (int i = 0; i <= spikes * 2; ++i) {
        const double a = M_PI + i * M_PI / (spikes * 2);
        const double r = (i % 2 == 0) ? 0.46 : 0.6;
        cairo_line_to(cr, -0.06 + r * 1.1 * std::cos(a), 0.4 + r * 1.25 * std::sin(a) * 0.75);
    }
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.4, o);
    if (it.detail) {
        // The load's lower edge at -0.09 lies below the middle spike's tip at about -0.16, so it
        // looks stuck on the spikes rather than floating above them.
        ellipsePath(cr, -0.1, -0.22, 0.14, 0.13);
        fillShaded(cr, kRed, -0.35, -0.09, o);
    }
    // The face follows the spikes so that it covers their right end.
    cairo_move_to(cr, 0.3, 0.44);
    cairo_curve_to(cr, 0.3, 0.1, 0.5, 0.1, 0.66, 0.36);
    cairo_line_to(cr, 0.6, 0.46);
    cairo_close_path(cr);
    fillShaded(cr, {0.9, 0.78, 0.6}, 0.1, 0.46, o);
    ellipsePath(cr, 0.66, 0.36, 0.04, 0.04);
    ellipsePath(cr, 0.44, 0.26, 0.03, 0.03);
    fillPlain(cr, kDark);
}

void octopus(cairo_t* cr, const Item& it, double o) {
    // Head and arms are one shape.
    ellipsePath(cr, 0, -0.18, 0.3, 0.3);
    for (int i = 0; i < 4; ++i) {
        // Arms are centred at -0.27, -0.09, 0.09 and 0.27. Each starts 0.16 wide, which leaves
        // 0.02 between neighbours. The offsets are not mirrored, so all four curl the same way.
        const double x = -0.27 + i * 0.18;
        cairo_move_to(cr, x - 0.07, 0.0);
        cairo_curve_to(cr, x - 0.14, 0.25, x + 0.1, 0.3, x - 0.04, 0.5);
        cairo_curve_to(cr, x + 0.2, 0.34, x + 0.04, 0.2, x + 0.09, 0.0);
        cairo_close_path(cr);
    }
    fillShaded(cr, it.main, -0.48, 0.5, o);
    eye(cr, -0.1, -0.16, 0.07);
    eye(cr, 0.1, -0.16, 0.07);
    if (it.detail) {
        for (auto [x, y] : {std::array<double, 2>{-0.14, -0.34}, {0.08, -0.38}, {0.2, -0.26}}) {
            ellipsePath(cr, x, y, 0.045, 0.045);
        }
        fillPlain(cr, lighter(it.main, 0.5));
    }
}

void turtle(cairo_t* cr, const Item& it, double o) {
    // Legs and head are painted ahead of the shell, which then covers their inner parts.
    legs(cr, {-0.4, 0.3}, 0.1, 0.42, 0.14, {0.55, 0.78, 0.4}, o);
    ellipsePath(cr, 0.56, 0.0, 0.15, 0.13);
    fillShaded(cr, {0.55, 0.78, 0.4}, -0.13, 0.13, o);
    ellipsePath(cr, 0.6, -0.03, 0.03, 0.03);
    fillPlain(cr, kDark);
    cairo_move_to(cr, -0.66, 0.2);
    // With both control points 0.8 above the ends, the dome rises three quarters of that: 0.2 -
    // 0.6 = -0.4, where the shading starts.
    cairo_curve_to(cr, -0.62, -0.6, 0.56, -0.6, 0.6, 0.2);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.4, 0.2, o);
    if (it.detail) {
        for (auto [x, y] : {std::array<double, 2>{-0.3, -0.02}, {0.0, -0.16}, {0.28, -0.02}}) {
            starPath(cr, x, y, 0.12, 0.1, 6);
        }
        fillFlat(cr, darker(it.main, 0.25), o * 0.5);
    }
}

void camel(cairo_t* cr, const Item& it, double o) {
    // The legs must be finished before the body's path starts, since their fill would otherwise
    // take the body with it.
    legs(cr, {-0.42, -0.26, 0.14, 0.3}, 0.0, 0.5, 0.08, it.main, o);
    roundRectPath(cr, -0.52, -0.12, 0.9, 0.3, 0.14);
    ellipsePath(cr, -0.14, -0.14, 0.2, 0.2);
    // The flag decides between one hump and two. The second is added to the pending path, so the
    // fill below paints it with the body, neck and head.
    if (it.detail) {
        ellipsePath(cr, 0.14, -0.12, 0.16, 0.17);
    }
    cairo_move_to(cr, 0.3, -0.02);
    cairo_line_to(cr, 0.5, -0.34);
    cairo_line_to(cr, 0.6, -0.3);
    cairo_line_to(cr, 0.44, 0.04);
    cairo_close_path(cr);
    roundRectPath(cr, 0.44, -0.46, 0.26, 0.14, 0.06);
    fillShaded(cr, it.main, -0.46, 0.2, o);
    ellipsePath(cr, 0.54, -0.42, 0.025, 0.025);
    fillPlain(cr, kDark);
}

void satellite(cairo_t* cr, const Item& it, double o) {
    for (double side : {-1.0, 1.0}) {
        cairo_rectangle(cr, side * 0.5 - 0.28, -0.16, 0.56, 0.32);
        fillFlat(cr, kPanel, o);
        // A panel is 0.56 wide, so lines at -0.14, 0 and 0.14 from its centre divide it into four
        // equal cells.
        for (double dx : {-0.14, 0.0, 0.14}) {
            cairo_move_to(cr, side * 0.5 + dx, -0.16);
            cairo_line_to(cr, side * 0.5 + dx, 0.16);
        }
        strokeLine(cr, lighter(kPanel, 0.4), 0.02);
    }
    roundRectPath(cr, -0.2, -0.26, 0.4, 0.52, 0.06);
    fillShaded(cr, it.main, -0.26, 0.26, o);
    if (it.detail) {
        cairo_move_to(cr, 0, -0.26);
        cairo_line_to(cr, 0, -0.36);
        strokeLine(cr, kDark, 0.03);
        // Without a new sub-path, cairo_arc would draw a line from any current point to the start
        // of the arc.
        cairo_new_sub_path(cr);
        // Angles grow from the x axis towards positive y, so this arc runs through the bottom of
        // the circle, and closing it draws the chord on top: a bowl open upwards. Its lowest point
        // is -0.5 + 0.16 = -0.34, which covers the mast's tip at -0.36.
        cairo_arc(cr, 0, -0.5, 0.16, 0.15 * M_PI, 0.85 * M_PI);
        cairo_close_path(cr);
        fillFlat(cr, {0.92, 0.92, 0.95}, o);
    }
}

void comet(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0.5, -0.18);
    cairo_line_to(cr, -0.9, -0.3);
    cairo_line_to(cr, 0.5, 0.18);
    cairo_close_path(cr);
    fillPlain(cr, lighter(it.main, 0.3), 0.7);
    if (it.detail) {
        cairo_move_to(cr, 0.5, 0.0);
        cairo_line_to(cr, -0.7, 0.34);
        cairo_line_to(cr, 0.44, 0.22);
        cairo_close_path(cr);
        fillPlain(cr, lighter(it.main, 0.5), 0.7);
    }
    // The head comes last: its circle of radius 0.22 hides the blunt end of the long tail, whose
    // corners are about 0.19 from its centre.
    ellipsePath(cr, 0.56, 0.0, 0.22, 0.22);
    fillShaded(cr, it.main, -0.22, 0.22, o);
}

void alien(cairo_t* cr, const Item& it, double o) {
    for (const double side : {-1.0, 1.0}) {
        // Only the left antenna depends on the flag; the right one is present either way.
        if (side < 0 && !it.detail) {
            continue;
        }
        // The antenna's foot at -0.3 is inside the head, which is painted later and hides it,
        // while the knob covers the upper end.
        cairo_move_to(cr, side * 0.08, -0.3);
        cairo_line_to(cr, side * 0.18, -0.44);
        strokeLine(cr, darker(it.main, 0.4), 0.04);
        ellipsePath(cr, side * 0.18, -0.45, 0.05, 0.05);
        fillFlat(cr, it.accent, o * 0.6);
    }
    // Head and body are one soft shape.
    ellipsePath(cr, 0, -0.12, 0.26, 0.22);
    cairo_move_to(cr, -0.22, 0.0);
    cairo_curve_to(cr, -0.36, 0.5, 0.36, 0.5, 0.22, 0.0);
    cairo_close_path(cr);
    ellipsePath(cr, -0.2, 0.46, 0.12, 0.05);
    ellipsePath(cr, 0.2, 0.46, 0.12, 0.05);
    fillShaded(cr, it.main, -0.34, 0.5, o);
    eye(cr, 0, -0.12, 0.1);
}

void robot(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, -0.38);
    cairo_line_to(cr, 0, -0.46);
    strokeLine(cr, kDark, 0.03);
    ellipsePath(cr, 0, -0.47, 0.04, 0.04);
    fillFlat(cr, kRed, o * 0.5);
    roundRectPath(cr, -0.16, -0.38, 0.32, 0.24, 0.05);
    fillShaded(cr, it.main, -0.38, -0.14, o);
    for (double x : {-0.07, 0.07}) {
        ellipsePath(cr, x, -0.27, 0.04, 0.04);
    }
    fillPlain(cr, {0.4, 0.95, 1.0});
    for (double side : {-1.0, 1.0}) {
        // The arms are only added to the path here. The call to legs below fills them along with
        // the legs, which gives both the same darker colour.
        roundRectPath(cr, side * 0.3 - 0.05, -0.08, 0.1, 0.32, 0.04);
    }
    legs(cr, {-0.1, 0.1}, 0.3, 0.5, 0.1, darker(it.main, 0.2), o);
    // The body spans -0.12 to 0.32 and is painted over the tops of the legs, which start at 0.3.
    roundRectPath(cr, -0.24, -0.12, 0.48, 0.44, 0.06);
    fillShaded(cr, it.main, -0.12, 0.32, o);
    if (it.detail) {
        roundRectPath(cr, -0.14, -0.02, 0.28, 0.2, 0.03);
        fillFlat(cr, kDark, o * 0.6);
        for (double x : {-0.07, 0.0, 0.07}) {
            ellipsePath(cr, x, 0.08, 0.025, 0.025);
        }
        fillPlain(cr, kGold);
    }
}

// A sitting dog, head up; the detail is its collar.
void dog(cairo_t* cr, const Item& it, double o) {
    legs(cr, {-0.3, 0.18, 0.3}, 0.2, 0.5, 0.1, it.main, o);
    // The tail is stroked before the body, because its root at (-0.4, 0.05) is inside the body's
    // ellipse and has to disappear behind it.
    cairo_move_to(cr, -0.4, 0.05);
    cairo_curve_to(cr, -0.62, -0.05, -0.62, -0.3, -0.5, -0.34);
    strokeLine(cr, darker(it.main, 0.2), 0.08);
    // Body, head and muzzle are three ellipses in one path, so a single fill shades them from -0.4
    // to 0.36 as one animal.
    ellipsePath(cr, -0.05, 0.12, 0.42, 0.24);
    ellipsePath(cr, 0.3, -0.2, 0.2, 0.2);
    ellipsePath(cr, 0.46, -0.14, 0.13, 0.09);
    fillShaded(cr, it.main, -0.4, 0.36, o);
    // The ear is laid over the finished head. A positive angle turns clockwise on screen, so its
    // top leans towards the muzzle and its tip hangs back.
    rotatedEllipse(cr, 0.22, -0.24, 0.07, 0.16, 0.4);
    fillFlat(cr, darker(it.main, 0.35), o);
    eye(cr, 0.36, -0.24, 0.035);
    ellipsePath(cr, 0.58, -0.16, 0.04, 0.035);
    fillPlain(cr, kDark);
    if (it.detail) {
        // The collar covers the line where the head meets the body, near y = 0, and the tag
        // overlaps its lower edge.
        roundRectPath(cr, 0.14, -0.06, 0.3, 0.07, 0.03);
        fillFlat(cr, it.accent, o * 0.6);
        ellipsePath(cr, 0.3, 0.02, 0.04, 0.04);
        fillFlat(cr, kGold, o * 0.5);
    }
}

} // namespace tools::levelgen::shapes
