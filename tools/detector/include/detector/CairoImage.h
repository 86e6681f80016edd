#pragma once

// Pictures between the detector and Cairo, for the programs that draw (the level generator,
// the interface art): apart from Image.h so that the detector alone does not load Cairo.

#include "detector/Image.h"

#include <cairo.h>

namespace tools::detector {

/// Converts a Cairo ARGB32/RGB24 surface's pixel rows (premultiplied, native endian) into RGB.
Image fromCairoData(const unsigned char* data, int width, int height, int stride);

/// A Cairo RGB24 surface holding a copy of the picture; the caller destroys it.
cairo_surface_t* toCairoSurface(const Image& image);

} // namespace tools::detector
