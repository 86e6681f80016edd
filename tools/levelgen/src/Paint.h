#pragma once

#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen {

// Small drawing helpers shared by the items and the backdrops.
Color mix(const Color& a, const Color& b, double t);
Color lighter(const Color& c, double t);
Color darker(const Color& c, double t);
void setColor(cairo_t* cr, const Color& c, double alpha = 1.0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
/// Fills the current path (all its sub-paths as one united shape) with a soft top-light gradient of
/// `c` and outlines the united shape in a darker tone; no outline shows inside it.
void fillShaded(cairo_t* cr, const Color& c, double top, double bottom, double outline);
/// Fills flat and outlines the united shape.
void fillFlat(cairo_t* cr, const Color& c, double outline);
/// Fills each sub-path of the current path on its own: overlapping parts unite whatever their direction.
void fillParts(cairo_t* cr);
/// Fills without an outline.
void fillPlain(cairo_t* cr, const Color& c, double alpha = 1.0);
/// Strokes the current path with round caps.
void strokeLine(cairo_t* cr, const Color& c, double width);

} // namespace tools::levelgen
