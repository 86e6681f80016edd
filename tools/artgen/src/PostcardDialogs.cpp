// Art of the postcard dialogs: the light behind an uncovered piece, the opened padlock, and the
// undo tool's badge of the won window (the help tool shows the hint button).
#include "Style.h"

#include <cmath>

namespace tools::artgen {
namespace {

using namespace palette;

void raysOf(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double reach = w / 2;
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const double a = 2 * M_PI * i / kRays;
        const double half = M_PI / kRays * 0.55;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + reach * std::cos(a - half), cy + reach * std::sin(a - half));
        cairo_line_to(cr, cx + reach * std::cos(a + half), cy + reach * std::sin(a + half));
        cairo_close_path(cr);
    }
    // Brightest at the heart, gone at the rim, so the rays sit softly on any panel.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1.0, 0.93, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, gold.r, gold.g, gold.b, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, gold.r, gold.g, gold.b, 0.0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    circle(cr, cx, cy, reach * 0.3);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach * 0.3);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.95, 0.7, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void openPadlock(cairo_t* cr, double w, double h) {
    // The shackle swung up and to the left, out of the body's right socket.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.36, h * 0.34, w * 0.17, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.53, h * 0.42);
    iconStroke(cr, greyEdge, w * 0.1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.36, h * 0.34, w * 0.17, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.53, h * 0.42);
    iconStroke(cr, hex("#E8EEF4"), w * 0.055);
    roundRect(cr, w * 0.2, h * 0.46 + 4, w * 0.62, h * 0.42, 14);
    setRgba(cr, goldEdge);
    cairo_fill(cr);
    roundRect(cr, w * 0.2, h * 0.46, w * 0.62, h * 0.42, 14);
    verticalGradient(cr, h * 0.46, h * 0.88, tint(gold, 0.3), gold);
    cairo_fill(cr);
    circle(cr, w * 0.51, h * 0.63, w * 0.06);
    setRgba(cr, shade(goldEdge, 0.3));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.49, h * 0.64, w * 0.04, h * 0.11);
    cairo_fill(cr);
}

void undoBadge(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2 + 3, w / 2 - 4);
    setRgba(cr, blueEdge);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2 - 1, w / 2 - 5);
    verticalGradient(cr, 0, h, tint(blue, 0.15), blue);
    cairo_fill(cr);
    // A curved arrow turning back to the left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.52, h * 0.54, w * 0.2, -M_PI * 0.95, M_PI * 0.55);
    iconStroke(cr, white, w * 0.09);
    cairo_move_to(cr, w * 0.2, h * 0.5);
    cairo_line_to(cr, w * 0.33, h * 0.32);
    cairo_line_to(cr, w * 0.42, h * 0.55);
    cairo_close_path(cr);
    setRgba(cr, white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

void addPostcardDialogSprites(SpriteList& list) {
    add(list, "light_rays", 512, 512, "gold light rays behind an uncovered postcard piece (guang)", raysOf);
    add(list, "lock_open", 128, 128, "opened padlock of an uncovered postcard piece (lockGo)", openPadlock);
    add(list, "tool_undo", 128, 128, "undo tool badge (round, blue, curved arrow)", undoBadge);
}

} // namespace tools::artgen
