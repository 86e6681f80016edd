#pragma once

#include "levelgen/Random.h"
#include "levelgen/Scene.h"

#include <cairo.h>

#include <vector>

namespace tools::levelgen {

/// Where a kind may stand in a theme: its bottom line between `top` and `bottom` (fractions of the
/// picture height), its height in pixels at full size, and how often it is picked.
struct Placement {
    Kind kind;
    int layer;
    double top;
    double bottom;
    double minSize;
    double maxSize;
    double weight;
    bool single; // at most one per scene (a sun, a moon)
};

/// The kinds a theme is made of.
const std::vector<Placement>& placementsOf(Theme theme);

/// The main colours a theme paints its objects with; recolouring picks another one of these.
const std::vector<Color>& paletteOf(Theme theme);

/// Picks a colour for a new item of the kind: its natural colour family within the theme.
Color naturalColor(Theme theme, Kind kind, Random& random);

/// Draws the theme's backdrop (sky, ground, walls) covering the whole picture.
void drawBackdrop(cairo_t* cr, const Scene& scene);

} // namespace tools::levelgen
