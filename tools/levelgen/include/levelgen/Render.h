#pragma once

#include "detector/Image.h"
#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen {

/// Draws the scene with Cairo into a new RGB picture of the scene's size.
detector::Image render(const Scene& scene);

/// A Cairo RGB surface holding a copy of the picture; the caller destroys it.
cairo_surface_t* toCairoSurface(const detector::Image& image);

} // namespace tools::levelgen
