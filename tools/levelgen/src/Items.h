#pragma once

#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen {

/// Draws one item at its place, size and orientation; invisible items draw nothing.
void drawItem(cairo_t* cr, const Item& item);

/// Draws the glow of the item's light after dark (a lamp's head, a lit window, a fire); nothing for
/// things without a light or with it off.
void drawLight(cairo_t* cr, const Item& item);

} // namespace tools::levelgen
