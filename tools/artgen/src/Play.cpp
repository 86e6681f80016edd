// Play art: difference markers, hearts, clocks, the hint button, the found counter, highlights.
#include "Style.h"

#include <cmath>

namespace tools::artgen {
namespace {

using namespace palette;

// A ring with a soft white glow around it, the look of every circle mark.
void glowRing(cairo_t* cr, double w, double h, const Rgba& c, double thickness) {
    // The radius leaves room for the halo as well as the ring. At w = 160 and thickness 10 it is
    // 62; the widest halo stroke is 26 px, so it reaches 75 of the 80 px available and is not cut
    // off at the sprite's edge.
    const double r = w / 2 - thickness - 8;
    // Four strokes on the same circle, widest first, build the halo by overlap. The outermost 2 px
    // band gets one layer at 0.18 opacity, while the band next to the ring gets all four, about
    // 0.55 (1 - 0.82^4), so the glow fades outwards in steps.
    for (int i = 4; i >= 1; --i) {
        circle(cr, w / 2, h / 2, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_set_line_width(cr, thickness + i * 4);
        cairo_stroke(cr);
    }
    // cairo_stroke clears the path, so the circle is laid again. The coloured ring comes last to
    // cover the halo strokes beneath it.
    circle(cr, w / 2, h / 2, r);
    setRgba(cr, c);
    cairo_set_line_width(cr, thickness);
    cairo_stroke(cr);
}

// The last stop keeps c's red, green and blue and drops only the alpha, so the glow fades out
// without shifting towards another colour.
void radialGlow(cairo_t* cr, double w, double h, const Rgba& c, double inner, double outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, inner, w / 2, h / 2, outer);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // cairo_set_source holds its own reference to the pattern, so this releases only the one taken
    // at creation.
    cairo_pattern_destroy(p);
}

// Layers run from back to front. The edge disc sits 3 px lower than the rim disc and shows as a
// thin crescent below it; the white face, at 0.3 w against 0.4 w, leaves a rim of about 11 px at w
// = 112.
void clockFace(cairo_t* cr, double w, double h, const Rgba& rim, const Rgba& rimEdge) {
    circle(cr, w / 2, h * 0.54 + 3, w * 0.4);
    setRgba(cr, rimEdge);
    cairo_fill(cr);
    circle(cr, w / 2, h * 0.54, w * 0.4);
    setRgba(cr, rim);
    cairo_fill(cr);
    circle(cr, w / 2, h * 0.54, w * 0.3);
    setRgba(cr, white);
    cairo_fill(cr);
    // On a square sprite the rim disc starts at 0.14 h and this stub ends at 0.16 h, so the two
    // overlap and read as one shape.
    roundRect(cr, w * 0.42, h * 0.04, w * 0.16, h * 0.12, 5);
    setRgba(cr, rim);
    cairo_fill(cr);
    // Both hands are separate lines in one path, each starting at the face's centre, so a single
    // iconStroke call draws them.
    cairo_move_to(cr, w / 2, h * 0.54);
    cairo_line_to(cr, w / 2, h * 0.34);
    cairo_move_to(cr, w / 2, h * 0.54);
    cairo_line_to(cr, w * 0.64, h * 0.6);
    iconStroke(cr, navy, w * 0.06);
}

// Everything here is white, so it needs a coloured ground painted first. The glass ends at 0.62 h
// and overlaps the neck that starts at 0.56 h; the gap left above the bottom line is what
// separates it from the neck.
void bulb(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h * 0.42, w * 0.2);
    setRgba(cr, white);
    cairo_fill(cr);
    roundRect(cr, w * 0.4, h * 0.56, w * 0.2, h * 0.16, 6);
    setRgba(cr, white);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.42, h * 0.78);
    cairo_line_to(cr, w * 0.58, h * 0.78);
    iconStroke(cr, white, w * 0.05);
}

// An arrow curving back to the left, the undo sign.
void backArrow(cairo_t* cr, double w, double h) {
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so growing angles run clockwise: from -171 degrees at the left,
    // over the top and the right side, to 99 degrees just past the bottom. The triangle below
    // covers the arc's starting end.
    cairo_arc(cr, w * 0.53, h * 0.54, w * 0.19, -M_PI * 0.95, M_PI * 0.55);
    iconStroke(cr, white, w * 0.07);
    cairo_move_to(cr, w * 0.22, h * 0.5);
    cairo_line_to(cr, w * 0.34, h * 0.33);
    cairo_line_to(cr, w * 0.43, h * 0.55);
    cairo_close_path(cr);
    setRgba(cr, white);
    // The kept path is stroked in the same white, which thickens the head by 0.015 w on each side
    // and rounds its corners.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

// Painters mix fractions of w and h with fixed pixel offsets and line widths, so changing a
// sprite's registered size also changes its proportions.
void addPlaySprites(SpriteList& list) {
    add(list, "marker_green", 160, 160, "found mark ring (img_GreenCircle)",
        [](cairo_t* cr, double w, double h) { glowRing(cr, w, h, found, 10); });
    // Thickness 12 gives radius 60 where the green mark has 62, so the rings' outer edges lie at
    // 66 and 67 px and the extra width goes mostly inwards.
    add(list, "marker_green_yellow", 160, 160, "found mark, yellow light of the completion flash",
        [](cairo_t* cr, double w, double h) { glowRing(cr, w, h, hex("#FFE14D"), 12); });
    add(list, "marker_green_orange", 160, 160, "found mark, orange light of the completion flash",
        [](cairo_t* cr, double w, double h) { glowRing(cr, w, h, hex("#FF9E2C"), 12); });
    add(list, "marker_red", 120, 120, "wrong-tap mark: red circle with a cross",
        [](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2, w * 0.36);
            setRgba(cr, red);
            cairo_fill_preserve(cr);
            setRgba(cr, white);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_move_to(cr, w * 0.37, h * 0.37);
            cairo_line_to(cr, w * 0.63, h * 0.63);
            cairo_move_to(cr, w * 0.63, h * 0.37);
            cairo_line_to(cr, w * 0.37, h * 0.63);
            iconStroke(cr, white, 9);
        });
    add(list, "marker_red_ring", 160, 160, "wrong-tap spreading ring (img_Di)",
        [](cairo_t* cr, double w, double h) { glowRing(cr, w, h, red, 6); });
    add(list, "marker_hint", 160, 160, "hint circle (img_TipCircle)", [](cairo_t* cr, double w, double h) {
        // A halo outside the ring only: the spot inside stays as bright and true as the picture.
        radialGlow(cr, w, h, hex("#8E6CFF", 0.35), w * 0.42, w * 0.5);
        glowRing(cr, w, h, hint, 9);
    });
    add(list, "hint_light", 256, 256, "hint highlight: soft light (img_Light)",
        [](cairo_t* cr, double w, double h) {
            radialGlow(cr, w, h, {1, 1, 1, 0.85}, 0, w * 0.5);
        });
    add(list, "hint_ring", 256, 256, "hint highlight: ring (img_Quan)",
        [](cairo_t* cr, double w, double h) { glowRing(cr, w, h, tint(hint, 0.2), 8); });
    add(list, "hint_glow", 256, 256, "hint highlight: violet glow (img_Guang)",
        // A halo around the spot, not over it: the hinted difference stays as the picture draws it.
        [](cairo_t* cr, double w, double h) {
            radialGlow(cr, w, h, hex("#8E6CFF", 0.6), w * 0.36, w * 0.5);
        });
    add(list, "point_green", 64, 64, "flying find spark", [](cairo_t* cr, double w, double h) {
        radialGlow(cr, w, h, tint(found, 0.3), 4, w * 0.5);
        circle(cr, w / 2, h / 2, w * 0.14);
        setRgba(cr, white);
        cairo_fill(cr);
    });
    add(list, "point_orange", 64, 64, "flying spark of the last find", [](cairo_t* cr, double w, double h) {
        radialGlow(cr, w, h, hex("#FF9E2C"), 4, w * 0.5);
        circle(cr, w / 2, h / 2, w * 0.14);
        setRgba(cr, white);
        cairo_fill(cr);
    });
    struct CounterState {
        const char* name;
        Rgba face;
        Rgba edge;
        const char* note;
    };
    // The colour pairs differ but all four states share one geometry, so exchanging one for
    // another does not move the dot.
    for (const CounterState& s :
         {CounterState{"grey", grey, greyEdge, "found counter: not found (img_Hui)"},
          CounterState{"green", found, greenEdge, "found counter: found (img_Lu)"},
          CounterState{"lightgreen", hex("#A8F0C0"), found, "found counter: flash light green (img_DanLv)"},
          CounterState{"orange", hex("#FFB347"), goldEdge, "found counter: flash orange (img_Cheng)"}}) {
        // Capturing s copies the whole state into the painter, which therefore does not depend on
        // the list that ends with the loop. The copied name and note pointers refer to string
        // literals, which stay valid.
        add(list, std::string("counter_") + s.name, 64, 64, s.note, [s](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2 + 2, w * 0.4);
            setRgba(cr, s.edge);
            cairo_fill(cr);
            circle(cr, w / 2, h / 2, w * 0.4);
            setRgba(cr, s.face);
            cairo_fill(cr);
            circle(cr, w * 0.42, h * 0.4, w * 0.1);
            setRgba(cr, {1, 1, 1, 0.5});
            cairo_fill(cr);
        });
    }
    add(list, "counter_back", 120, 96, "found counter row background; slice [44,40,44,40]",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 2, 2, w - 4, h - 4, 40);
            setRgba(cr, {1, 1, 1, 0.9});
            cairo_fill(cr);
        });
    add(list, "heart_full", 96, 96, "a life (img_Hong)", [](cairo_t* cr, double w, double h) {
        heartPath(cr, w / 2, h / 2 + 3, w * 0.95);
        setRgba(cr, redEdge);
        cairo_fill(cr);
        heartPath(cr, w / 2, h / 2, w * 0.95);
        verticalGradient(cr, 0, h, tint(red, 0.2), red);
        cairo_fill(cr);
        circle(cr, w * 0.33, h * 0.35, w * 0.07);
        setRgba(cr, {1, 1, 1, 0.6});
        cairo_fill(cr);
    });
    // Size and offsets match heart_full, so a heart changes colour without shifting.
    add(list, "heart_empty", 96, 96, "a lost life (img_Hui)", [](cairo_t* cr, double w, double h) {
        heartPath(cr, w / 2, h / 2 + 3, w * 0.95);
        setRgba(cr, greyEdge);
        cairo_fill(cr);
        heartPath(cr, w / 2, h / 2, w * 0.95);
        setRgba(cr, grey);
        cairo_fill(cr);
    });
    add(list, "clock_normal", 112, 112, "level timer icon",
        [](cairo_t* cr, double w, double h) { clockFace(cr, w, h, blue, blueEdge); });
    add(list, "clock_warning", 112, 112, "level timer icon under a minute",
        [](cairo_t* cr, double w, double h) { clockFace(cr, w, h, red, redEdge); });
    add(list, "hint_button", 160, 160, "hint button (round, violet, light bulb)",
        [](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2 + 4, w * 0.44);
            setRgba(cr, shade(hint, 0.25));
            cairo_fill(cr);
            circle(cr, w / 2, h / 2, w * 0.44);
            verticalGradient(cr, 0, h, tint(hint, 0.2), hint);
            cairo_fill(cr);
            bulb(cr, w, h);
        });
    // The discs use the hint button's radius and 4 px offset, so both buttons have the same
    // outline.
    add(list, "undo_button", 160, 160, "undo button beside the hint button (round, blue, back arrow)",
        [](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2 + 4, w * 0.44);
            setRgba(cr, blueEdge);
            cairo_fill(cr);
            circle(cr, w / 2, h / 2, w * 0.44);
            verticalGradient(cr, 0, h, tint(blue, 0.2), blue);
            cairo_fill(cr);
            backArrow(cr, w, h);
        });
    add(list, "ad_badge", 72, 72, "rewarded-ad badge on buttons", [](cairo_t* cr, double w, double h) {
        roundRect(cr, 4, 6, w - 8, h - 8, 18);
        setRgba(cr, goldEdge);
        cairo_fill(cr);
        roundRect(cr, 4, 2, w - 8, h - 8, 18);
        setRgba(cr, gold);
        cairo_fill(cr);
        // The triangle's centre of mass lies at about 0.49 w, which makes it look centred although
        // its corners run from 0.4 w to 0.68 w.
        cairo_move_to(cr, w * 0.4, h * 0.27);
        cairo_line_to(cr, w * 0.68, h * 0.45);
        cairo_line_to(cr, w * 0.4, h * 0.63);
        cairo_close_path(cr);
        setRgba(cr, white);
        cairo_fill(cr);
    });
    add(list, "count_badge", 64, 64, "small red number badge (hint count)",
        [](cairo_t* cr, double w, double h) {
            // The rim straddles the circle: 28.2 px of radius plus half of the 4 px line ends near
            // 30.2, inside the 32 px half width.
            circle(cr, w / 2, h / 2, w * 0.44);
            setRgba(cr, red);
            cairo_fill_preserve(cr);
            setRgba(cr, white);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        });
    add(list, "picture_frame", 120, 120, "white frame around a level picture; slice [24,24,24,24]",
        [](cairo_t* cr, double w, double h) {
            // Both rectangles must be in the path when it is filled: under the even-odd rule the
            // inner one becomes a hole, leaving a 12 px border. The inner corners end at 14 + 10 =
            // 24 px, exactly the slice, so stretching leaves them undistorted.
            roundRect(cr, 2, 2, w - 4, h - 4, 20);
            roundRect(cr, 14, 14, w - 28, h - 28, 10);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setRgba(cr, white);
            cairo_fill(cr);
        });
}

} // namespace tools::artgen
