#pragma once

#include "detector/CairoImage.h"
#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen {

/// Draws the scene with Cairo into a new RGB picture of the scene's size.
detector::Image render(const Scene& scene);

} // namespace tools::levelgen
