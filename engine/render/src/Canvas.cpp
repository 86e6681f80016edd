/*
 * Fits the canvas into an output by the smaller axis ratio and centres it: 1920 x 1080 gives scale
 * 0.5625 and side bars of 656.25 px.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {

Letterbox fitCanvas(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return {};
    }
    Letterbox box;
    box.scale = std::min(static_cast<float>(outputWidth) / kCanvasWidth,
                         static_cast<float>(outputHeight) / kCanvasHeight);
    box.offsetX = (static_cast<float>(outputWidth) - kCanvasWidth * box.scale) / 2.0f;
    box.offsetY = (static_cast<float>(outputHeight) - kCanvasHeight * box.scale) / 2.0f;
    return box;
}

} // namespace engine
