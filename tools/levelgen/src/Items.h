#pragma once

#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen {

/// Draws one item at its place, size and orientation; invisible items draw nothing.
void drawItem(cairo_t* cr, const Item& item);

} // namespace tools::levelgen
