/*
 * Paints man-made things, from fences and furniture to a lighthouse, with one function per kind
 * working in a unit-sized space centred on the origin, y pointing down. Each function lays a path
 * on the cairo context, hands it to a fill or stroke helper, and counts on that helper to use the
 * path up before the next part begins. Parts go back to front, so later ones hide the joints of
 * earlier ones. The item supplies the colours and, except in shelf, a detail flag that adds or
 * removes one feature; o is the outline width, scaled down for small parts.
 */
#include "Paint.h"
#include "Shapes.h"

#include <cmath>

namespace tools::levelgen::shapes {
namespace {

// Fixed colours for parts that ignore the item's own main and accent. Components run from 0 to 1.
constexpr Color kWhite{1, 1, 1};
constexpr Color kWood{0.62, 0.42, 0.24};
constexpr Color kDark{0.15, 0.18, 0.24};
constexpr Color kYellow{1.0, 0.84, 0.25};
constexpr Color kGlass{0.62, 0.84, 0.95};
constexpr Color kStone{0.74, 0.72, 0.7};
constexpr Color kWater{0.45, 0.75, 0.95};
constexpr Color kLeaf{0.3, 0.66, 0.3};

// Only adds a closed outline to the current path; the caller must follow with a fill or a stroke.
// The board strokes it as a chalk line, while the tent and pyramid fill it.
void triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
}

} // namespace

// The rails are painted before the pickets so that the pickets stand in front of them. The detail
// flag works by removal here: without it the middle picket is left out and the rails show through
// the gap.
void fence(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.8, -0.22, 1.6, 0.1);
    cairo_rectangle(cr, -0.8, 0.18, 1.6, 0.1);
    fillShaded(cr, it.main, -0.22, 0.28, o);
    for (int i = 0; i < 5; ++i) {
        if (i == 2 && !it.detail) {
            continue; // a picket missing
        }
        // Centres run -0.68, -0.34, 0, 0.34, 0.68. With a half width of 0.1 the outer pickets end
        // at 0.78, just inside the rails' 0.8, so a new count or spacing has to respect that edge.
        const double x = -0.68 + i * 0.34;
        cairo_move_to(cr, x - 0.1, 0.5);
        cairo_line_to(cr, x - 0.1, -0.36);
        cairo_line_to(cr, x, -0.5);
        cairo_line_to(cr, x + 0.1, -0.36);
        cairo_line_to(cr, x + 0.1, 0.5);
        cairo_close_path(cr);
    }
    fillShaded(cr, it.main, -0.5, 0.5, o);
}

void flowerpot(cairo_t* cr, const Item& it, double o) {
    for (double a : {-0.5, 0.0, 0.5}) {
        // Each leaf is turned around its own foot: the ellipse reaches from 0 to -0.4, so its
        // lower end sits on the pivot. Cairo fixes path points when they are added and does not
        // save the path with the state, so the leaves survive the restore and one fill below
        // paints all three.
        cairo_save(cr);
        cairo_translate(cr, 0, -0.02);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, -0.2, 0.08, 0.2);
        cairo_restore(cr);
    }
    fillShaded(cr, kLeaf, -0.45, 0.0, o);
    if (it.detail) {
        for (double x : {-0.17, 0.0, 0.17}) {
            // The exact comparison with 0.0 is sound because x comes straight from the literals in
            // the list. The middle flower sits higher, its top at -0.4 - 0.1 = -0.5, which is
            // where the shading starts.
            ellipsePath(cr, x, x == 0.0 ? -0.4 : -0.3, 0.1, 0.1);
        }
        fillShaded(cr, it.main, -0.5, -0.2, o);
    }
    // The pot comes after the leaves to hide their feet, and the rim comes last to cover the pot's
    // upper edge.
    cairo_move_to(cr, -0.3, 0.0);
    cairo_line_to(cr, 0.3, 0.0);
    cairo_line_to(cr, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.accent, 0.0, 0.5, o);
    cairo_rectangle(cr, -0.34, -0.04, 0.68, 0.12);
    fillFlat(cr, darker(it.accent, 0.1), o);
}

void shop(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.46, -0.4, 0.92, 0.9);
    fillShaded(cr, it.main, -0.4, 0.5, o);
    cairo_rectangle(cr, -0.5, -0.5, 1.0, 0.1);
    fillFlat(cr, darker(it.main, 0.25), o);
    // The striped awning.
    cairo_move_to(cr, -0.5, -0.26);
    cairo_line_to(cr, 0.5, -0.26);
    cairo_line_to(cr, 0.54, -0.1);
    cairo_line_to(cr, -0.54, -0.1);
    cairo_close_path(cr);
    fillFlat(cr, kWhite, o);
    // Coloured stripes go over the white awning, 0.1 wide at a pitch of 0.2. They start at -0.5
    // and the last ends at 0.4, leaving white at the right edge. Each is 0.02 wider at the bottom
    // to follow the awning's flare.
    for (int i = 0; i < 5; ++i) {
        const double x = -0.5 + i * 0.2;
        cairo_move_to(cr, x, -0.26);
        cairo_line_to(cr, x + 0.1, -0.26);
        cairo_line_to(cr, x + 0.11, -0.1);
        cairo_line_to(cr, x - 0.01, -0.1);
        cairo_close_path(cr);
    }
    fillPlain(cr, it.accent);
    cairo_rectangle(cr, -0.38, -0.02, 0.42, 0.34);
    fillFlat(cr, kGlass, o);
    roundRectPath(cr, 0.12, 0.04, 0.24, 0.46, 0.04);
    fillFlat(cr, kWood, o);
    if (it.detail) {
        cairo_rectangle(cr, -0.4, 0.32, 0.46, 0.1);
        fillFlat(cr, kWood, o);
        // The goods are centred at 0.3, above the box's top edge at 0.32, and painted after it, so
        // they appear heaped over the rim.
        for (double x : {-0.32, -0.17, -0.02}) {
            ellipsePath(cr, x, 0.3, 0.06, 0.06);
        }
        fillFlat(cr, it.accent, o * 0.7);
    }
}

void bench(cairo_t* cr, const Item& it, double o) {
    // These are left edges, not centres: -0.7 to -0.62 and 0.62 to 0.7 mirror each other once the
    // width of 0.08 is added. The table and the stall place their uprights the same way.
    for (double x : {-0.7, 0.62}) {
        cairo_rectangle(cr, x, 0.0, 0.08, 0.5);
    }
    fillFlat(cr, kDark, o);
    roundRectPath(cr, -0.85, -0.45, 1.7, 0.14, 0.03);
    roundRectPath(cr, -0.85, -0.24, 1.7, 0.14, 0.03);
    roundRectPath(cr, -0.9, -0.04, 1.8, 0.14, 0.03);
    fillShaded(cr, it.main, -0.45, 0.1, o);
    if (it.detail) {
        for (double side : {-1.0, 1.0}) {
            roundRectPath(cr, side * 0.9 - 0.06, -0.22, 0.12, 0.3, 0.04);
        }
        fillFlat(cr, kDark, o);
    }
}

void window(cairo_t* cr, const Item& it, double o) {
    roundRectPath(cr, -0.45, -0.5, 0.9, 1.0, 0.06);
    fillFlat(cr, kWhite, o);
    cairo_rectangle(cr, -0.37, -0.42, 0.74, 0.84);
    fillPlain(cr, it.accent);
    // The glazing bars are placed at minus half their thickness, 0.025, to lie centred on the
    // pane.
    cairo_rectangle(cr, -0.025, -0.42, 0.05, 0.84);
    cairo_rectangle(cr, -0.37, -0.025, 0.74, 0.05);
    fillPlain(cr, kWhite);
    if (it.detail) {
        for (double side : {-1.0, 1.0}) {
            // Multiplying x by side mirrors one curtain into the other. The outer edge at 0.47
            // passes the frame's 0.45, so the curtain overlaps the frame a little.
            cairo_move_to(cr, side * 0.47, -0.48);
            cairo_line_to(cr, side * 0.2, -0.48);
            cairo_curve_to(cr, side * 0.22, -0.1, side * 0.36, 0.2, side * 0.47, 0.3);
            cairo_close_path(cr);
            fillShaded(cr, it.main, -0.5, 0.3, o);
        }
    }
}

void shelf(cairo_t* cr, const Item& it, double o) {
    // A long board: the frame is as wide as the kind's aspect.
    const double half = kShelfAspect / 2;
    // Brackets follow the board's length. A bracket ends at 0.8 * half + 0.3, which stays under
    // the board only while half is at least 1.5, that is kShelfAspect at least 3. Their tops at
    // -0.1 reach behind the board, whose lower edge is at -0.05, so the board must be painted
    // afterwards.
    for (double x : {-half * 0.8, half * 0.8}) {
        cairo_move_to(cr, x - 0.3, -0.1);
        cairo_line_to(cr, x + 0.3, -0.1);
        cairo_line_to(cr, x + 0.3, 0.5);
        cairo_close_path(cr);
    }
    fillFlat(cr, darker(it.main, 0.2), o);
    cairo_rectangle(cr, -half, -0.5, 2 * half, 0.45);
    fillShaded(cr, it.main, -0.5, -0.05, o);
}

void table(cairo_t* cr, const Item& it, double o) {
    for (double x : {-0.78, 0.7}) {
        cairo_rectangle(cr, x, -0.4, 0.08, 0.9);
    }
    fillShaded(cr, darker(it.main, 0.15), -0.4, 0.5, o);
    cairo_rectangle(cr, -0.9, -0.5, 1.8, 0.12);
    fillShaded(cr, it.main, -0.5, -0.38, o);
    if (it.detail) {
        cairo_move_to(cr, -0.92, -0.44);
        cairo_line_to(cr, 0.92, -0.44);
        cairo_line_to(cr, 0.92, -0.12);
        // The hem is drawn from right to left in eight scallops of 0.23, together 1.84, which is
        // exactly the cloth's width from 0.92 back to -0.92. Changing the count means changing the
        // step too, or the closing line will slant.
        for (int i = 0; i < 8; ++i) {
            const double x = 0.92 - (i + 1) * 0.23;
            cairo_curve_to(cr, x + 0.17, -0.02, x + 0.06, -0.02, x, -0.12);
        }
        cairo_close_path(cr);
        fillShaded(cr, it.accent, -0.44, 0.0, o);
    }
}

void bed(cairo_t* cr, const Item& it, double o) {
    roundRectPath(cr, -0.82, -0.5, 0.16, 1.0, 0.06);
    roundRectPath(cr, 0.7, -0.1, 0.14, 0.6, 0.05);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    // The mattress runs from -0.7 to 0.74 and overlaps both end boards, so no gap shows at either
    // end.
    roundRectPath(cr, -0.7, -0.02, 1.44, 0.32, 0.06);
    fillFlat(cr, kWhite, o);
    roundRectPath(cr, -0.62, -0.22, 0.36, 0.2, 0.08);
    fillShaded(cr, kWhite, -0.22, -0.02, o);
    if (it.detail) {
        roundRectPath(cr, -0.28, -0.22, 0.3, 0.2, 0.08);
        fillShaded(cr, it.main, -0.22, -0.02, o);
    }
    // The blanket comes last because it has to lie over the mattress and over the lower corner of
    // the extra cushion, which reaches from -0.28 to 0.02.
    roundRectPath(cr, -0.2, -0.08, 0.96, 0.42, 0.08);
    fillShaded(cr, it.accent, -0.08, 0.34, o);
}

void picture(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.62, -0.48, 1.24, 0.96);
    fillShaded(cr, it.main, -0.48, 0.48, o);
    cairo_rectangle(cr, -0.5, -0.36, 1.0, 0.72);
    fillPlain(cr, {0.72, 0.88, 0.98});
    cairo_save(cr);
    // The sky's fill has used up the rectangle, so it is traced again for the clip. The hills run
    // out to 0.6 and down to 0.4, past the canvas at 0.5 and 0.36, and would spill over the frame
    // without it.
    cairo_rectangle(cr, -0.5, -0.36, 1.0, 0.72);
    cairo_clip(cr);
    if (it.detail) {
        ellipsePath(cr, 0.26, -0.14, 0.1, 0.1);
        fillPlain(cr, kYellow);
    }
    cairo_move_to(cr, -0.6, 0.4);
    cairo_curve_to(cr, -0.3, -0.1, 0.0, 0.0, 0.2, 0.2);
    cairo_curve_to(cr, 0.35, 0.05, 0.5, 0.1, 0.6, 0.4);
    cairo_close_path(cr);
    fillPlain(cr, it.accent);
    cairo_restore(cr);
}

void board(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.8, -0.5, 1.6, 1.0);
    fillShaded(cr, kWood, -0.5, 0.5, o);
    cairo_rectangle(cr, -0.7, -0.4, 1.4, 0.8);
    fillPlain(cr, it.main);
    const Color chalk{0.95, 0.96, 0.92};
    ellipsePath(cr, -0.4, -0.05, 0.16, 0.16);
    // Each chalk figure is stroked by itself, before the next path starts.
    strokeLine(cr, chalk, 0.04);
    triangle(cr, -0.1, 0.2, 0.1, -0.2, 0.3, 0.2);
    strokeLine(cr, chalk, 0.04);
    if (it.detail) {
        starPath(cr, 0.52, -0.12, 0.14, 0.06, 5);
        fillPlain(cr, kYellow);
    }
    cairo_rectangle(cr, -0.6, 0.4, 1.2, 0.07);
    fillFlat(cr, kWood, o * 0.6);
}

void barn(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, -0.5, -0.05);
    cairo_line_to(cr, -0.3, -0.38);
    cairo_line_to(cr, 0.0, -0.5);
    cairo_line_to(cr, 0.3, -0.38);
    cairo_line_to(cr, 0.5, -0.05);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, -0.5, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    // The white roof line is left open, so no stroke runs across the wall between the eaves. It
    // stands out 0.06 beyond the wall at the eaves and at the ridge, which takes it above -0.5.
    cairo_move_to(cr, -0.56, -0.02);
    cairo_line_to(cr, -0.32, -0.42);
    cairo_line_to(cr, 0.0, -0.56);
    cairo_line_to(cr, 0.32, -0.42);
    cairo_line_to(cr, 0.56, -0.02);
    strokeLine(cr, kWhite, 0.05);
    cairo_rectangle(cr, -0.22, 0.06, 0.44, 0.44);
    fillFlat(cr, darker(it.main, 0.2), o);
    cairo_move_to(cr, -0.22, 0.06);
    cairo_line_to(cr, 0.22, 0.5);
    cairo_move_to(cr, 0.22, 0.06);
    cairo_line_to(cr, -0.22, 0.5);
    strokeLine(cr, kWhite, 0.04);
    // The door's outline is traced a second time because its fill consumed the first, and it is
    // stroked after the cross to cover the ends of the diagonals.
    cairo_rectangle(cr, -0.22, 0.06, 0.44, 0.44);
    strokeLine(cr, kWhite, 0.04);
    if (it.detail) {
        cairo_rectangle(cr, -0.1, -0.3, 0.2, 0.2);
        fillFlat(cr, kYellow, o);
    }
}

void fountain(cairo_t* cr, const Item& it, double o) {
    cairo_move_to(cr, 0, 0.1);
    cairo_curve_to(cr, -0.1, -0.35, -0.3, -0.35, -0.45, 0.1);
    // A fresh move_to separates the second jet from the first; both are then stroked together.
    cairo_move_to(cr, 0, 0.1);
    cairo_curve_to(cr, 0.1, -0.35, 0.3, -0.35, 0.45, 0.1);
    strokeLine(cr, kWater, 0.06);
    cairo_rectangle(cr, -0.05, -0.2, 0.1, 0.4);
    fillShaded(cr, kStone, -0.2, 0.2, o);
    if (it.detail) {
        ellipsePath(cr, 0, -0.22, 0.22, 0.06);
        fillShaded(cr, kStone, -0.28, -0.16, o);
        ellipsePath(cr, 0, -0.36, 0.05, 0.12);
        fillPlain(cr, kWater);
    }
    // The basin and its water follow the jets and the column to hide their feet. The water is 0.62
    // wide to each side against the rim's 0.68, so a strip of rim stays visible.
    cairo_move_to(cr, -0.68, 0.12);
    cairo_line_to(cr, 0.68, 0.12);
    cairo_line_to(cr, 0.58, 0.5);
    cairo_line_to(cr, -0.58, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, it.main, 0.12, 0.5, o);
    ellipsePath(cr, 0, 0.13, 0.62, 0.06);
    fillPlain(cr, kWater);
}

void tent(cairo_t* cr, const Item& it, double o) {
    // The pole and pennant are painted first: the pole reaches down to -0.46, below the peak at
    // -0.5, and the tent covers that end.
    if (it.detail) {
        cairo_rectangle(cr, -0.015, -0.62, 0.03, 0.16);
        fillPlain(cr, kDark);
        triangle(cr, 0.015, -0.62, 0.2, -0.56, 0.015, -0.5);
        fillFlat(cr, it.accent, o * 0.6);
    }
    triangle(cr, 0, -0.5, 0.64, 0.5, -0.64, 0.5);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    triangle(cr, 0, -0.2, 0.2, 0.5, -0.2, 0.5);
    fillFlat(cr, darker(it.main, 0.35), o);
}

void lighthouse(cairo_t* cr, const Item& it, double o) {
    // It stands on a rock of its own out in the water.
    cairo_move_to(cr, -0.225, 0.5);
    cairo_curve_to(cr, -0.24, 0.42, -0.12, 0.38, 0.0, 0.4);
    cairo_curve_to(cr, 0.12, 0.38, 0.24, 0.42, 0.225, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, {0.52, 0.5, 0.5}, 0.38, 0.5, o);
    cairo_move_to(cr, -0.14, -0.28);
    cairo_line_to(cr, 0.14, -0.28);
    cairo_line_to(cr, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_close_path(cr);
    fillShaded(cr, kWhite, -0.28, 0.5, o);
    cairo_save(cr);
    // The tower is traced again as a clip, so plain rectangles can serve as bands and still follow
    // the taper. The top band reaches 0.3 to each side but is cut to about 0.16 at its upper edge.
    // The restore must come before the lantern, which lies outside the tower.
    cairo_move_to(cr, -0.14, -0.28);
    cairo_line_to(cr, 0.14, -0.28);
    cairo_line_to(cr, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -0.3, -0.12, 0.6, 0.14);
    cairo_rectangle(cr, -0.3, 0.3, 0.6, 0.14);
    if (it.detail) {
        // The middle band leaves equal gaps of 0.07 to its neighbours: 0.02 to 0.09 above and 0.23
        // to 0.3 below.
        cairo_rectangle(cr, -0.3, 0.09, 0.6, 0.14);
    }
    fillPlain(cr, it.main);
    cairo_restore(cr);
    cairo_rectangle(cr, -0.11, -0.42, 0.22, 0.14);
    fillFlat(cr, kYellow, o);
    triangle(cr, -0.16, -0.42, 0.0, -0.5, 0.16, -0.42);
    fillFlat(cr, it.main, o);
}

void crate(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.48, -0.48, 0.96, 0.96);
    fillShaded(cr, it.main, -0.48, 0.48, o);
    cairo_rectangle(cr, -0.36, -0.36, 0.72, 0.72);
    // The inner frame is stroked directly through cairo, with o itself as the line width;
    // cairo_stroke also clears the path for the diagonal.
    setColor(cr, darker(it.main, 0.4));
    cairo_set_line_width(cr, o);
    cairo_stroke(cr);
    if (it.detail) {
        cairo_move_to(cr, -0.36, -0.36);
        cairo_line_to(cr, 0.36, 0.36);
        strokeLine(cr, darker(it.main, 0.4), 0.1);
    }
}

void buoy(cairo_t* cr, const Item& it, double o) {
    // The lamp goes down first so the mast stands in front of its lower edge.
    if (it.detail) {
        ellipsePath(cr, 0, -0.42, 0.1, 0.08);
        fillFlat(cr, kYellow, o);
    }
    cairo_rectangle(cr, -0.04, -0.36, 0.08, 0.2);
    fillFlat(cr, kDark, o * 0.6);
    cairo_move_to(cr, -0.16, -0.18);
    cairo_line_to(cr, 0.16, -0.18);
    cairo_line_to(cr, 0.32, 0.36);
    cairo_line_to(cr, -0.32, 0.36);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.18, 0.36, o);
    cairo_rectangle(cr, -0.26, 0.04, 0.52, 0.12);
    fillPlain(cr, kWhite);
    // This ellipse spans 0.28 to 0.48 and is painted last, covering the body's straight bottom
    // edge at 0.36.
    ellipsePath(cr, 0, 0.38, 0.34, 0.1);
    fillFlat(cr, darker(it.main, 0.3), o);
}

void stall(cairo_t* cr, const Item& it, double o) {
    for (double x : {-0.66, 0.62}) {
        cairo_rectangle(cr, x, -0.3, 0.04, 0.45);
    }
    fillFlat(cr, kWood, o * 0.6);
    cairo_rectangle(cr, -0.72, 0.1, 1.44, 0.4);
    fillShaded(cr, kWood, 0.1, 0.5, o);
    cairo_move_to(cr, -0.75, -0.5);
    cairo_line_to(cr, 0.75, -0.5);
    cairo_line_to(cr, 0.75, -0.3);
    // Six scallops of 0.25 lead from 0.75 back to -0.75. Control points 0.1 below the ends pull a
    // curve down by three quarters of that, to -0.225, which is why the shading ends at -0.22.
    for (int i = 0; i < 6; ++i) {
        const double x = 0.75 - (i + 1) * 0.25;
        cairo_curve_to(cr, x + 0.2, -0.2, x + 0.05, -0.2, x, -0.3);
    }
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.5, -0.22, o);
    if (it.detail) {
        for (int i = 0; i < 3; ++i) {
            // Stripes are as wide as one scallop and start at -0.5, 0 and 0.5, so they line up
            // with every second one. They stop at -0.3, where the scallops begin.
            const double x = -0.5 + i * 0.5;
            cairo_rectangle(cr, x, -0.5, 0.25, 0.2);
        }
        fillPlain(cr, kWhite);
    }
}

void pyramid(cairo_t* cr, const Item& it, double o) {
    triangle(cr, 0, -0.5, 0.8, 0.5, -0.8, 0.5);
    fillShaded(cr, it.main, -0.5, 0.5, o);
    // The shaded face shares the peak and the right corner with the full triangle, so the two
    // edges coincide; only the base point at 0.25 sets how far the pyramid seems turned.
    triangle(cr, 0, -0.5, 0.8, 0.5, 0.25, 0.5);
    fillPlain(cr, darker(it.main, 0.2));
    if (it.detail) {
        roundRectPath(cr, -0.1, 0.22, 0.2, 0.28, 0.08);
        fillFlat(cr, darker(it.main, 0.55), o * 0.6);
    }
}

void flag(cairo_t* cr, const Item& it, double o) {
    cairo_rectangle(cr, -0.3, -0.5, 0.05, 1.0);
    fillFlat(cr, {0.7, 0.7, 0.74}, o * 0.6);
    cairo_move_to(cr, -0.25, -0.46);
    cairo_curve_to(cr, 0.0, -0.54, 0.1, -0.38, 0.35, -0.46);
    cairo_line_to(cr, 0.35, -0.12);
    // The lower edge is the upper one moved down by 0.34 and run backwards, so the cloth keeps its
    // height along the wave. Change both curves together; the star sits at the middle of the
    // cloth, (0.05, -0.29).
    cairo_curve_to(cr, 0.1, -0.04, 0.0, -0.2, -0.25, -0.12);
    cairo_close_path(cr);
    fillShaded(cr, it.main, -0.46, -0.12, o);
    if (it.detail) {
        starPath(cr, 0.05, -0.29, 0.11, 0.05, 5);
        fillPlain(cr, it.accent);
    }
}

} // namespace tools::levelgen::shapes
