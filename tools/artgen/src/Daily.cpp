// Daily challenge art: day cells, the medal, the monthly trophies and the welcome pages.
#include "Style.h"

#include <cmath>
#include <cstdio>

namespace tools::artgen {
namespace {

using namespace palette;

// Locked and open day cells each pair a face with a slightly darker edge. The last shade, pale,
// also stands in for colour on a trophy that is not earned, where it fills both the cup and the
// motif, so changing it alters the trophies as well as the welcome calendar.
const Rgba cellLocked = hex("#EEF2F6");
const Rgba cellLockedEdge = hex("#DDE4EC");
const Rgba cellEdge = hex("#D5E2EE");
const Rgba pale = hex("#F1F4F8");

// The raised look comes from two panels of the same size, the edge one drawn 4 units lower and
// then covered by the face. On a 120 unit cell the edge spans y 6 to 118 and the face 2 to 114,
// which leaves a 4 unit lip at the bottom. The order matters, because the edge would hide the face
// if it came last.
void dayCell(cairo_t* cr, double w, double h, const Rgba& face, const Rgba& edge) {
    roundRect(cr, 2, 6, w - 4, h - 8, 24);
    setRgba(cr, edge);
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 4, h - 8, 24);
    setRgba(cr, face);
    cairo_fill(cr);
}

// Radii come from w and vertical positions from h, so the medal needs a nearly square box to keep
// its proportions. It draws from the current origin, which is why a caller that wants it elsewhere
// translates first.
void medal(cairo_t* cr, double w, double h, bool earned) {
    const Rgba face = earned ? gold : grey;
    const Rgba edge = earned ? goldEdge : greyEdge;
    // The two ribbon tails go down first. Each ends in a point at half height, and in a square box
    // the disc drawn next starts at 0.28 of the height, so it hides those points and the ribbons
    // seem to come from behind the medal.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w * (0.5 + side * 0.06), h * 0.5);
        cairo_line_to(cr, w * (0.5 + side * 0.3), h * 0.02);
        cairo_line_to(cr, w * (0.5 + side * 0.12), h * 0.02);
        cairo_close_path(cr);
        setRgba(cr, earned ? (side < 0 ? blue : red) : greyEdge);
        cairo_fill(cr);
    }
    circle(cr, w / 2, h * 0.62, w * 0.34);
    setRgba(cr, edge);
    cairo_fill(cr);
    // The face is smaller than the rim and sits 0.02 h higher, so the rim shows unevenly. In a
    // square box it is 0.02 thick at the top (0.28 to 0.30) and 0.06 at the bottom (0.90 to 0.96),
    // which reads as thickness.
    circle(cr, w / 2, h * 0.6, w * 0.3);
    verticalGradient(cr, h * 0.3, h * 0.9, tint(face, 0.3), face);
    cairo_fill(cr);
    star(cr, w / 2, h * 0.61, w * 0.17, w * 0.075);
    setRgba(cr, earned ? tint(face, 0.6) : tint(grey, 0.4));
    cairo_fill(cr);
}

// Digits drawn as rounded strokes on a 2 x 4 grid, so the year needs no font.
void digit(cairo_t* cr, double x, double y, double s, int d) {
    // Each digit is one polyline of grid points "xy" (x 0..6 across half the height, y 0..6 down).
    static const char* shapes[] = {"0060660600",     "113036",       "006063030666", "00606323636606",
                                   "0003636066",     "600003636606", "600006666303", "006026",
                                   "03006066060363", "630300606606"};
    // The digit is used directly as an index, so d has to be 0 to 9.
    const char* p = shapes[d];
    bool first = true;
    // Points are read two characters at a time until the string ends. For 7, "006026" gives (0,0),
    // (6,0) and (2,6): along the top, then down to the left. The path is only built here, and
    // yearText strokes it.
    for (; p[0] != 0 && p[1] != 0; p += 2) {
        // The grid value is scaled to a box s high and half as wide. With s = 60, a grid x of 6
        // lands 30 to the right of x, and a grid y of 3 lands 30 below y.
        const double px = x + (p[0] - '0') / 6.0 * s * 0.5;
        const double py = y + (p[1] - '0') / 6.0 * s;
        if (first) {
            cairo_move_to(cr, px, py);
            first = false;
        } else {
            cairo_line_to(cr, px, py);
        }
    }
}

// Centres the year on (cx, cy) by working out the width of the whole line first. The text must
// consist of digits only, since each character becomes an index in digit, so a negative year is
// not allowed.
void yearText(cairo_t* cr, double cx, double cy, double s, int year, const Rgba& colour) {
    const std::string text = std::to_string(year);
    // One step is a digit's width plus a gap of 0.22 s. The last digit has no gap after it, so one
    // gap is taken off the total: four digits measure 4 * 0.72 s - 0.22 s = 2.66 s.
    const double advance = s * 0.5 + s * 0.22;
    const double x0 = cx - (advance * static_cast<double>(text.size()) - s * 0.22) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Clearing the path keeps anything left over from earlier drawing out of this digit's
        // stroke, and stops one digit from being joined to the next.
        cairo_new_path(cr);
        digit(cr, x0 + advance * static_cast<double>(i), cy - s / 2, s, text[i] - '0');
        iconStroke(cr, colour, s * 0.16);
    }
}

// The colour also tints a trophy's base and ribbon, while the accent is used only within the
// motif. Which of the two fills the main shape depends on the month: the acorn's nut and the star
// take the accent.
struct MonthLook {
    Rgba colour;
    Rgba accent;
};

// Months count from 1, and the entries must keep the same order as the cases in motif, which uses
// the same index. Month 12 gives index 11 and month 13 wraps round to 0. Month 0 is not a valid
// input, because the remainder would be -1.
MonthLook monthLook(int month) {
    static const MonthLook looks[] = {
        {hex("#5DB8F5"), hex("#FFFFFF")}, // January snowflake
        {hex("#FF6F91"), hex("#FFD1DC")}, // February heart
        {hex("#FF5A8A"), hex("#4CC46A")}, // March tulip
        {hex("#43A6F0"), hex("#BDE3FF")}, // April raindrop
        {hex("#FFB020"), hex("#FFE08A")}, // May sun
        {hex("#FF4D5E"), hex("#4CC46A")}, // June strawberry
        {hex("#2A7FC2"), hex("#FFFFFF")}, // July sailboat
        {hex("#FF8F70"), hex("#FFD3C4")}, // August shell
        {hex("#4CC46A"), hex("#2E9C4B")}, // September leaf
        {hex("#FF8A3D"), hex("#2E9C4B")}, // October pumpkin
        {hex("#A86B3C"), hex("#D9A66B")}, // November acorn
        {hex("#8E6CFF"), hex("#FFC233")}, // December star
    };
    return looks[(month - 1) % 12];
}

// The month's motif inside a circle of radius r; `ink` for outlines, the month's colours for fills.
void motif(cairo_t* cr, double cx, double cy, double r, int month, bool full, const Rgba& ink) {
    const MonthLook look = monthLook(month);
    // When full is false both fills turn pale, so the shape is carried by the ink outlines alone.
    // Parts that are only stroked have no fill to fall back on and therefore switch to ink
    // themselves.
    const Rgba fill = full ? look.colour : pale;
    const Rgba second = full ? look.accent : pale;
    // Fills and then outlines the path that is current at the call, so each shape must be complete
    // before this runs. The outline width follows r, which keeps the motif's look the same at
    // other sizes.
    const auto fillAndLine = [&](const Rgba& c) {
        setRgba(cr, c);
        cairo_fill_preserve(cr);
        iconStroke(cr, ink, r * 0.09);
    };
    switch ((month - 1) % 12) {
    case 0: // snowflake
        for (int i = 0; i < 6; ++i) {
            // Arms are 60 degrees apart, and the quarter turn taken off makes the first one point
            // straight up, since y grows downwards.
            const double a = i * M_PI / 3 - M_PI / 2;
            const double ex = cx + r * 0.85 * std::cos(a);
            const double ey = cy + r * 0.85 * std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            for (double side : {-1.0, 1.0}) {
                // Two twigs leave each arm halfway along it, turned 0.8 radians (about 46 degrees)
                // to either side of its direction.
                const double bx = cx + r * 0.5 * std::cos(a);
                const double by = cy + r * 0.5 * std::sin(a);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + r * 0.28 * std::cos(a + side * 0.8),
                              by + r * 0.28 * std::sin(a + side * 0.8));
            }
        }
        iconStroke(cr, full ? look.colour : ink, r * 0.16);
        break;
    case 1: // heart
        heartPath(cr, cx, cy + r * 0.05, r * 2.0);
        fillAndLine(fill);
        break;
    case 2: // tulip
        // The stem starts at 0.2 r while the bloom reaches down to 0.3 r, so the bloom has to be
        // drawn last to cover the stem's upper end.
        cairo_move_to(cr, cx, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.5, cx, cy + r * 0.7, cx, cy + r * 0.95);
        iconStroke(cr, full ? look.accent : ink, r * 0.12);
        cairo_move_to(cr, cx, cy + r * 0.75);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.45, cx + r * 0.55, cy + r * 0.6, cx + r * 0.6,
                       cy + r * 0.5);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.85, cx + r * 0.1, cy + r * 0.85, cx, cy + r * 0.75);
        fillAndLine(second);
        cairo_move_to(cr, cx - r * 0.5, cy - r * 0.55);
        cairo_line_to(cr, cx - r * 0.25, cy - r * 0.2);
        cairo_line_to(cr, cx, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.25, cy - r * 0.2);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.55);
        cairo_curve_to(cr, cx + r * 0.55, cy + r * 0.1, cx + r * 0.3, cy + r * 0.3, cx, cy + r * 0.3);
        cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.3, cx - r * 0.55, cy + r * 0.1, cx - r * 0.5,
                       cy - r * 0.55);
        cairo_close_path(cr);
        fillAndLine(fill);
        break;
    case 3: // raindrop
        cairo_move_to(cr, cx, cy - r * 0.9);
        cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.5, cx + r * 0.7, cy, cx + r * 0.6, cy + r * 0.35);
        // The arc runs from the right through the bottom to the left, as angles grow clockwise on
        // screen. Its 0.08 radian trim makes it start at about (0.598 r, 0.348 r), almost exactly
        // where the curve before it ends at (0.6 r, 0.35 r), so the join does not show.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.6, 0.08, M_PI - 0.08);
        cairo_curve_to(cr, cx - r * 0.7, cy, cx - r * 0.2, cy - r * 0.5, cx, cy - r * 0.9);
        cairo_close_path(cr);
        fillAndLine(fill);
        circle(cr, cx - r * 0.22, cy + r * 0.25, r * 0.14);
        setRgba(cr, full ? look.accent : white);
        cairo_fill(cr);
        break;
    case 4: // sun
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // Rays run from 0.62 r to 0.92 r and the disc has a radius of 0.45 r, which leaves a
            // ring of clear space between them.
            cairo_move_to(cr, cx + r * 0.62 * std::cos(a), cy + r * 0.62 * std::sin(a));
            cairo_line_to(cr, cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
        }
        iconStroke(cr, full ? look.colour : ink, r * 0.14);
        circle(cr, cx, cy, r * 0.45);
        fillAndLine(full ? look.accent : pale);
        break;
    case 5: // strawberry
        cairo_move_to(cr, cx, cy + r * 0.9);
        cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.2, cx - r * 0.8, cy - r * 0.55, cx, cy - r * 0.45);
        cairo_curve_to(cr, cx + r * 0.8, cy - r * 0.55, cx + r * 0.9, cy + r * 0.2, cx, cy + r * 0.9);
        cairo_close_path(cr);
        fillAndLine(fill);
        for (int i = 0; i < 6; ++i) {
            // The index is split into three columns and two rows: i = 4 gives column 1 and the
            // second row, so that seed sits at cx, 0.35 r below cy.
            circle(cr, cx + r * (i % 3 - 1) * 0.32, cy + r * (i < 3 ? 0.0 : 0.35), r * 0.06);
        }
        setRgba(cr, full ? hex("#FFE08A") : greyEdge);
        cairo_fill(cr);
        star(cr, cx, cy - r * 0.52, r * 0.42, r * 0.16, 5);
        fillAndLine(second);
        break;
    case 6: // sailboat
        // The hull reaches from 0.45 r to 0.85 r below the centre and both sails stop at 0.3 r, so
        // a strip stays open between them. The left sail is the taller one and carries the month's
        // colour.
        cairo_move_to(cr, cx - r * 0.85, cy + r * 0.45);
        cairo_line_to(cr, cx + r * 0.85, cy + r * 0.45);
        cairo_line_to(cr, cx + r * 0.55, cy + r * 0.85);
        cairo_line_to(cr, cx - r * 0.55, cy + r * 0.85);
        cairo_close_path(cr);
        fillAndLine(full ? hex("#FF5A5F") : pale);
        cairo_move_to(cr, cx - r * 0.05, cy - r * 0.85);
        cairo_line_to(cr, cx - r * 0.05, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.7, cy + r * 0.3);
        cairo_close_path(cr);
        fillAndLine(fill);
        cairo_move_to(cr, cx + r * 0.08, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.08, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.65, cy + r * 0.3);
        cairo_close_path(cr);
        fillAndLine(full ? white : pale);
        break;
    case 7: // shell
        cairo_move_to(cr, cx, cy + r * 0.85);
        cairo_line_to(cr, cx - r * 0.85, cy - r * 0.1);
        cairo_curve_to(cr, cx - r * 0.7, cy - r * 0.8, cx + r * 0.7, cy - r * 0.8, cx + r * 0.85,
                       cy - r * 0.1);
        cairo_close_path(cr);
        fillAndLine(fill);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx, cy + r * 0.8);
            // The ribs fan out from one point near the bottom and get shorter towards the sides to
            // follow the shell's arch. The middle rib ends 0.5 r above the centre, the outer ones
            // at 0.5 - 2 * 0.12 = 0.26 r.
            cairo_line_to(cr, cx + i * r * 0.3, cy - r * 0.5 + std::abs(i) * r * 0.12);
        }
        iconStroke(cr, full ? look.accent : ink, r * 0.07);
        break;
    case 8: // leaf
        cairo_move_to(cr, cx - r * 0.7, cy + r * 0.7);
        cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.3, cx - r * 0.1, cy - r * 0.9, cx + r * 0.8,
                       cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.1, cx + r * 0.2, cy + r * 0.8, cx - r * 0.7,
                       cy + r * 0.7);
        cairo_close_path(cr);
        fillAndLine(fill);
        // The vein starts beyond the leaf's lower tip at (-0.7 r, 0.7 r), so its first part sticks
        // out as the stalk. That end is about 1.2 r from the centre, further out than r itself,
        // which a surrounding shape has to allow for.
        cairo_move_to(cr, cx - r * 0.85, cy + r * 0.85);
        cairo_line_to(cr, cx + r * 0.45, cy - r * 0.45);
        iconStroke(cr, full ? look.accent : ink, r * 0.09);
        break;
    case 9: // pumpkin
        // The middle lobe comes last on purpose: it overlaps the two side lobes and so appears in
        // front of them.
        for (double dx : {-0.38, 0.38, 0.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx + dx * r, cy + r * 0.15);
            cairo_scale(cr, 0.5, 0.7);
            cairo_arc(cr, 0, 0, r * 0.95, 0, 2 * M_PI);
            // The scale turns the circle into an upright oval 0.475 r by 0.665 r in half size.
            // Restoring before the stroke keeps the path but drops the scale, so the outline has
            // an even width instead of being squashed with the shape.
            cairo_restore(cr);
            fillAndLine(fill);
        }
        roundRect(cr, cx - r * 0.1, cy - r * 0.85, r * 0.2, r * 0.4, r * 0.06);
        fillAndLine(second);
        break;
    case 10: // acorn
        cairo_move_to(cr, cx - r * 0.55, cy - r * 0.1);
        cairo_curve_to(cr, cx - r * 0.55, cy + r * 0.6, cx - r * 0.2, cy + r * 0.9, cx, cy + r * 0.95);
        cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.9, cx + r * 0.55, cy + r * 0.6, cx + r * 0.55,
                       cy - r * 0.1);
        cairo_close_path(cr);
        fillAndLine(second);
        // The cap is wider than the nut (0.72 r against 0.55 r each side) and its lower edge lies
        // 0.05 r below the nut's flat top, so drawing it second hides that top edge.
        cairo_move_to(cr, cx - r * 0.72, cy - r * 0.05);
        cairo_curve_to(cr, cx - r * 0.72, cy - r * 0.75, cx + r * 0.72, cy - r * 0.75, cx + r * 0.72,
                       cy - r * 0.05);
        cairo_close_path(cr);
        fillAndLine(fill);
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_line_to(cr, cx + r * 0.15, cy - r * 0.9);
        iconStroke(cr, full ? look.colour : ink, r * 0.12);
        break;
    // Index 11, December, ends up here. The star is filled with the accent, so the month's main
    // colour does not appear in this motif.
    default: // star
        star(cr, cx, cy, r * 0.92, r * 0.4, 5);
        fillAndLine(second);
        break;
    }
}

// Earned and Dimmed share the full colours, but only Earned has the glow, and Dimmed is faded as a
// whole at the end. NotEarned is drawn opaque in pale and grey shades.
enum class TrophyLook { Earned, NotEarned, Dimmed };

// The light is strongest within 0.1 r of the centre and fades to nothing at r, so the circle it
// fills has no visible rim. Only the colour channels of c are used: its alpha is replaced by the
// fixed 0.65.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern while it is the source, so this only
    // gives up the one created above. Without it each call would leak a pattern.
    cairo_pattern_destroy(p);
}

// A cup with handles on a stem and base in the month's colour, the month's motif on a white
// medallion, and the year on a ribbon across the base.
void trophy(cairo_t* cr, double w, double h, int year, int month, TrophyLook look) {
    const bool full = look != TrophyLook::NotEarned;
    const MonthLook colours = monthLook(month);
    const Rgba cup = full ? gold : pale;
    const Rgba edge = full ? goldEdge : greyEdge;
    if (look == TrophyLook::Dimmed) {
        // For the dimmed look everything up to the end of the method is collected in an off-screen
        // group. Fading each shape by itself would let the overlapping parts show through one
        // another.
        cairo_push_group(cr);
    }
    if (look == TrophyLook::Earned) {
        glow(cr, w / 2, h * 0.42, w * 0.5, hex("#FFE08A"));
    }
    // Handles.
    for (double side : {-1.0, 1.0}) {
        // Starting a new sub-path stops cairo from drawing a line from the previous point to the
        // start of the arc. The left arc runs from 90 to 270 degrees and the right one from -90 to
        // 90, so both bulge outwards.
        cairo_new_sub_path(cr);
        cairo_arc(cr, w * (0.5 + side * 0.27), h * 0.3, w * 0.11, side < 0 ? M_PI / 2 : -M_PI / 2,
                  side < 0 ? 1.5 * M_PI : M_PI / 2);
        iconStroke(cr, edge, w * 0.045);
    }
    // Stem and base.
    cairo_move_to(cr, w * 0.44, h * 0.6);
    // The parts overlap so that no gap shows: the stem begins at 0.6 h under the cup, which
    // reaches 0.62 h, and ends at 0.72 h behind the base, which begins at 0.7 h. This relies on
    // the order stem, base, cup.
    cairo_line_to(cr, w * 0.56, h * 0.6);
    cairo_line_to(cr, w * 0.6, h * 0.72);
    cairo_line_to(cr, w * 0.4, h * 0.72);
    cairo_close_path(cr);
    setRgba(cr, full ? goldEdge : grey);
    cairo_fill(cr);
    roundRect(cr, w * 0.3, h * 0.7, w * 0.4, h * 0.1, 8);
    setRgba(cr, full ? shade(colours.colour, 0.15) : grey);
    cairo_fill(cr);
    // The cup.
    cairo_move_to(cr, w * 0.24, h * 0.1);
    cairo_line_to(cr, w * 0.76, h * 0.1);
    cairo_curve_to(cr, w * 0.76, h * 0.46, w * 0.64, h * 0.62, w * 0.5, h * 0.62);
    cairo_curve_to(cr, w * 0.36, h * 0.62, w * 0.24, h * 0.46, w * 0.24, h * 0.1);
    cairo_close_path(cr);
    verticalGradient(cr, h * 0.1, h * 0.62, tint(cup, 0.35), cup);
    cairo_fill_preserve(cr);
    iconStroke(cr, edge, 6);
    if (full) {
        roundRect(cr, w * 0.31, h * 0.14, w * 0.07, h * 0.28, w * 0.035);
        setRgba(cr, {1, 1, 1, 0.4});
        cairo_fill(cr);
    }
    // Medallion with the motif.
    circle(cr, w / 2, h * 0.34, w * 0.17);
    setRgba(cr, white);
    cairo_fill_preserve(cr);
    iconStroke(cr, full ? edge : greyEdge, 4);
    // The motif's radius is 0.13 w inside a medallion of 0.17 w. The spare room is needed, since
    // the leaf's stalk reaches 1.2 times the radius, about 0.156 w.
    motif(cr, w / 2, h * 0.34, w * 0.13, month, full, full ? shade(colours.colour, 0.35) : greyEdge);
    // The year's ribbon.
    const double ry = h * 0.86;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w * 0.5 + side * w * 0.3, ry - h * 0.05);
        cairo_line_to(cr, w * 0.5 + side * w * 0.44, ry - h * 0.05);
        // This point lies further in than its neighbours and midway between them in height (-0.05
        // and 0.08 average 0.015), which cuts the swallowtail notch.
        cairo_line_to(cr, w * 0.5 + side * w * 0.4, ry + h * 0.015);
        cairo_line_to(cr, w * 0.5 + side * w * 0.44, ry + h * 0.08);
        cairo_line_to(cr, w * 0.5 + side * w * 0.3, ry + h * 0.08);
        cairo_close_path(cr);
        setRgba(cr, full ? shade(colours.colour, 0.3) : greyEdge);
        cairo_fill(cr);
    }
    roundRect(cr, w * 0.22, ry - h * 0.07, w * 0.56, h * 0.13, 10);
    setRgba(cr, full ? colours.colour : grey);
    cairo_fill(cr);
    yearText(cr, w / 2, ry, h * 0.075, year, white);
    if (look == TrophyLook::Dimmed) {
        // Closes the group opened at the top, so the two tests on look must stay the same. The
        // finished trophy is then painted once at 40 percent opacity.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.4);
    }
}

// Both directions share one drawing, with d mirroring the chevron about the centre. At a width of
// 120 the left arrow has its tip at x 45.6 and its open ends at 69.6, and the right arrow has them
// at 74.4 and 50.4.
void arrow(cairo_t* cr, double w, double h, bool left) {
    circle(cr, w / 2, h / 2 + 3, w * 0.44);
    setRgba(cr, blueEdge);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, w * 0.44);
    verticalGradient(cr, 0, h, tint(blue, 0.15), blue);
    cairo_fill(cr);
    const double d = left ? 1.0 : -1.0;
    cairo_move_to(cr, w / 2 + d * w * 0.08, h * 0.3);
    cairo_line_to(cr, w / 2 - d * w * 0.12, h * 0.5);
    cairo_line_to(cr, w / 2 + d * w * 0.08, h * 0.7);
    iconStroke(cr, white, w * 0.09);
}

// First welcome page: a calendar card whose day holds the gold medal, with three won turns.
void welcomeCalendar(cairo_t* cr, double w, double h) {
    softShadow(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.8, 28, 0.6);
    roundRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.8, 28);
    setRgba(cr, white);
    cairo_fill(cr);
    roundRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.18, 28);
    setRgba(cr, blue);
    cairo_fill(cr);
    // This rectangle, still in the header's blue, squares off the header's lower corners so that
    // it meets the white part of the card in a straight line. Only the top corners stay round.
    cairo_rectangle(cr, w * 0.12, h * 0.2, w * 0.76, h * 0.08);
    cairo_fill(cr);
    for (double x : {0.3, 0.7}) {
        roundRect(cr, w * x - 8, h * 0.05, 16, h * 0.1, 8);
        setRgba(cr, navy);
        cairo_fill(cr);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const double x = w * (0.17 + col * 0.135);
            const double y = h * (0.34 + row * 0.17);
            // The middle cell is highlighted because the medal is placed over it afterwards.
            // Within this loop body the name hides the star drawing function.
            const bool star = row == 1 && col == 2;
            roundRect(cr, x, y, w * 0.11, h * 0.14, 10);
            setRgba(cr, star ? hex("#FFF4D6") : (row == 2 && col > 2 ? cellLocked : pale));
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.37, h * 0.42);
    medal(cr, w * 0.26, h * 0.36, true);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.82 + 0.0);
        const double cy = h * (0.3 + i * 0.22);
        // The ticks are centred at 0.82 + 0.06 = 0.88 of the width, which is the card's right
        // edge, so each one lies half on the card and half outside it.
        circle(cr, cx + w * 0.06, cy, w * 0.055);
        setRgba(cr, green);
        cairo_fill(cr);
        cairo_move_to(cr, cx + w * 0.035, cy);
        cairo_line_to(cr, cx + w * 0.055, cy + h * 0.025);
        cairo_line_to(cr, cx + w * 0.09, cy - h * 0.03);
        iconStroke(cr, white, 6);
    }
}

// Second welcome page: a shelf of three month trophies, the middle one earned.
void welcomeTrophies(cairo_t* cr, double w, double h) {
    roundRect(cr, w * 0.06, h * 0.74, w * 0.88, h * 0.07, 12);
    setRgba(cr, hex("#C98E5A"));
    cairo_fill(cr);
    roundRect(cr, w * 0.06, h * 0.79, w * 0.88, h * 0.04, 8);
    setRgba(cr, hex("#A86B3C"));
    cairo_fill(cr);
    const int months[] = {2, 3, 4};
    const TrophyLook looks[] = {TrophyLook::Dimmed, TrophyLook::Earned, TrophyLook::NotEarned};
    for (int i = 0; i < 3; ++i) {
        const double size = i == 1 ? w * 0.36 : w * 0.27;
        cairo_save(cr);
        // In a trophy the ribbon's tails end at 0.94 of its height (0.86 + 0.08). Taking that
        // share of the size off 0.76 h makes the large and small trophies all stand on the same
        // line, just below the top of the shelf at 0.74 h.
        cairo_translate(cr, w * (0.2 + i * 0.3) - size / 2, h * 0.76 - size * 0.94);
        trophy(cr, size, size, 2026, months[i], looks[i]);
        cairo_restore(cr);
    }
    for (int i = 0; i < 5; ++i) {
        star(cr, w * (0.18 + i * 0.16), h * (0.12 + (i % 2) * 0.06), w * 0.03, w * 0.013);
        setRgba(cr, gold);
        cairo_fill(cr);
    }
}

} // namespace

// Each entry pairs a name and size with a function that draws it. The pairs in months are year and
// then month, with months counted from 1, and each adds three sprites. An empty list leaves just
// the fixed ones, and a repeated pair adds the same names again.
void addDailySprites(SpriteList& list, const std::vector<std::pair<int, int>>& months) {
    add(list, "day_locked", 120, 120, "day cell: a locked future day (pale grey)",
        [](cairo_t* cr, double w, double h) { dayCell(cr, w, h, cellLocked, cellLockedEdge); });
    add(list, "day_open", 120, 120, "day cell: a playable day (white)",
        [](cairo_t* cr, double w, double h) { dayCell(cr, w, h, white, cellEdge); });
    add(list, "day_arc", 120, 120, "green ring of a started day (fill radial by progress)",
        [](cairo_t* cr, double w, double h) {
            // The centre is 2 units above the middle to match the face in dayCell, which spans y 2
            // to 114 on a cell of the same size and so has its centre at 58.
            circle(cr, w / 2, h / 2 - 2, w * 0.36);
            iconStroke(cr, found, 9);
        });
    add(list, "day_ring", 136, 136, "6 px sky-blue ring of the selected day",
        [](cairo_t* cr, double w, double h) {
            // The canvas is 8 units larger than a day cell on each side. With the cell centred in
            // it, the inside of the stroke runs from x 8 to 128 while the cell covers 10 to 126,
            // so the ring goes round the cell without covering it.
            roundRect(cr, 5, 5, w - 10, h - 12, 28);
            iconStroke(cr, blue, 6);
        });
    add(list, "medal", 128, 128, "daily medal, earned",
        [](cairo_t* cr, double w, double h) { medal(cr, w, h, true); });
    add(list, "medal_empty", 128, 128, "daily medal, not earned",
        [](cairo_t* cr, double w, double h) { medal(cr, w, h, false); });
    add(list, "trophy_glow", 256, 256, "soft gold glow behind a trophy or a finished day's medal",
        [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, hex("#FFD966")); });
    add(list, "icon_arrow_left", 120, 120, "previous month (round, blue)",
        [](cairo_t* cr, double w, double h) { arrow(cr, w, h, true); });
    add(list, "icon_arrow_right", 120, 120, "next month (round, blue)",
        [](cairo_t* cr, double w, double h) { arrow(cr, w, h, false); });
    add(list, "dot_on", 32, 32, "page dot, current", [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.42);
        setRgba(cr, blue);
        cairo_fill(cr);
    });
    add(list, "dot_off", 32, 32, "page dot", [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.42);
        setRgba(cr, grey);
        cairo_fill(cr);
    });
    add(list, "welcome_daily_1", 600, 420, "daily welcome, page 1: a day's medal for three won turns",
        welcomeCalendar);
    add(list, "welcome_daily_2", 600, 420, "daily welcome, page 2: the monthly trophies", welcomeTrophies);
    for (const auto& [year, month] : months) {
        char stem[32];
        // The zero padding gives names of equal length, such as trophy_0987_03. The buffer has
        // room for two 32-bit integers of any value: 7 + 11 + 1 + 11 characters and the terminator
        // make 31.
        std::snprintf(stem, sizeof(stem), "trophy_%04d_%02d", year, month);
        // Year and month are captured by value, so the drawing function does not depend on the
        // list that was passed in.
        add(list, stem, 256, 256, "monthly trophy, earned", [year, month](cairo_t* cr, double w, double h) {
            trophy(cr, w, h, year, month, TrophyLook::Earned);
        });
        add(list, std::string(stem) + "_locked", 256, 256, "monthly trophy, not earned",
            [year, month](cairo_t* cr, double w, double h) {
                trophy(cr, w, h, year, month, TrophyLook::NotEarned);
            });
        add(list, std::string(stem) + "_dim", 256, 256, "monthly trophy, dimmed",
            [year, month](cairo_t* cr, double w, double h) {
                trophy(cr, w, h, year, month, TrophyLook::Dimmed);
            });
    }
}

} // namespace tools::artgen
