/*
 * Supplies the colours, path builders and finished effects that sprite painters combine on a Cairo
 * context. The shape helpers only add to the current path; the caller then sets a source and fills
 * or strokes. The button, stroke and shadow helpers paint at once and use up the path. Source
 * colour and line settings stay in the context afterwards, so each painting step sets what it
 * needs.
 */
#include "Style.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tools::artgen {

void add(SpriteList& list, std::string name, int w, int h, std::string note,
         std::function<void(cairo_t*, double, double)> paint) {
    list.push_back({std::move(name), w, h, std::move(paint), std::move(note)});
}

// Skips the first character and reads the rest as hexadecimal, so the text must start with "#".
// "#FFC233" gives 255, 194 and 51, stored as 1.0, about 0.76 and 0.2.
Rgba hex(const char* text, double alpha) {
    const unsigned long value = std::strtoul(text + 1, nullptr, 16);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha};
}

// Scales the channels towards black and keeps the opacity; t runs from 0, unchanged, to 1, black.
Rgba shade(const Rgba& c, double t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
Rgba tint(const Rgba& c, double t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

namespace palette {
// These are set by calls to hex at program start, in no fixed order relative to globals of other
// source files. Read them inside functions, not in another file's global initialisers.
const Rgba green = hex("#4CC46A"), greenEdge = hex("#2E9C4B"), blue = hex("#43A6F0"),
           blueEdge = hex("#2A7FC2"), gold = hex("#FFC233"), goldEdge = hex("#E09A00"), red = hex("#FF5A5F"),
           redEdge = hex("#D63B40"), found = hex("#3BD16F"), hint = hex("#8E6CFF"), navy = hex("#1F2D3D"),
           muted = hex("#6B7C8F"), white = hex("#FFFFFF"), panelShadow = hex("#1B3A5C", 0.15),
           dim = hex("#0B1A2A", 0.5), skyTop = hex("#EAF6FF"), skyBottom = hex("#CFE8FF"),
           grey = hex("#C9D3DD"), greyEdge = hex("#9AA8B6");
}

void setRgba(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs can't overlap: a 160 x 20 box
    // asked for 24 gets 10.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path Cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and moves half a point per step, 36 degrees for five points,
        // alternating between the two radii.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.55, cy + s * 0.05, cx - s * 0.5, cy - s * 0.45, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.45, cx + s * 0.55, cy + s * 0.05, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
}

void button(cairo_t* cr, double w, double h, double radius, const Rgba& face, const Rgba& edgeColor,
            double edge) {
    // Edge and face have the same size, h - edge, with the edge shifted down by that amount. Only
    // a strip of it stays visible under the face.
    roundRect(cr, 0, edge, w, h - edge, radius);
    setRgba(cr, edgeColor);
    cairo_fill(cr);
    roundRect(cr, 0, 0, w, h - edge, radius);
    verticalGradient(cr, 0, h - edge, tint(face, 0.12), face);
    cairo_fill(cr);
    // A soft highlight on the upper half makes the face read as rounded.
    roundRect(cr, radius * 0.35, 4, w - radius * 0.7, (h - edge) * 0.38, radius * 0.6);
    setRgba(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
}

void iconStroke(cairo_t* cr, const Rgba& c, double width) {
    setRgba(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    // Six boxes, largest first, each with a sixth of the opacity, add up to a soft border. With
    // alpha 0.9 each layer has 0.15, which builds to about 0.62 where all overlap.
    for (int i = 6; i >= 1; --i) {
        roundRect(cr, x - i, y - i + 6, w + 2 * i, h + 2 * i, r + i);
        cairo_set_source_rgba(cr, palette::panelShadow.r, palette::panelShadow.g, palette::panelShadow.b,
                              alpha / 6);
        cairo_fill(cr);
    }
}

} // namespace tools::artgen
