#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace tools::levelgen {

Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color lighter(const Color& c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Color darker(const Color& c, double t) {
    return mix(c, {0.06, 0.1, 0.16}, t);
}

void setColor(cairo_t* cr, const Color& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        const double px = cx + radius * std::cos(angle);
        const double py = cy + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

// Fills every sub-path of the current path on its own with the current source, so that overlapping
// parts unite whichever way round each was drawn (one fill of all of them would leave a hole where a
// clockwise part overlaps an anticlockwise one).
void fillParts(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            cairo_fill(cr);
            cairo_move_to(cr, d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_LINE_TO:
            cairo_line_to(cr, d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CURVE_TO:
            cairo_curve_to(cr, d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x,
                           d[3].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            cairo_close_path(cr);
            break;
        }
    }
    cairo_fill(cr);
    cairo_path_destroy(path);
}

// Outline first at twice the width, then the fill over it: the fill hides the inner half of every
// sub-path's outline, so a shape built of overlapping parts (a cloud of puffs, a bush of balls) shows
// one outline around the united shape and none inside it.
void outlineUnder(cairo_t* cr, const Color& c, double outline) {
    setColor(cr, darker(c, 0.55));
    cairo_set_line_width(cr, 2 * outline);
    cairo_stroke_preserve(cr);
}

void fillShaded(cairo_t* cr, const Color& c, double top, double bottom, double outline) {
    outlineUnder(cr, c, outline);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    const Color high = lighter(c, 0.28);
    const Color low = darker(c, 0.18);
    cairo_pattern_add_color_stop_rgb(gradient, 0, high.r, high.g, high.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, low.r, low.g, low.b);
    cairo_set_source(cr, gradient);
    fillParts(cr);
    cairo_pattern_destroy(gradient);
}

void fillFlat(cairo_t* cr, const Color& c, double outline) {
    outlineUnder(cr, c, outline);
    setColor(cr, c);
    fillParts(cr);
}

void fillPlain(cairo_t* cr, const Color& c, double alpha) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, const Color& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace tools::levelgen
