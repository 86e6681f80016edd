#pragma once

namespace engine {

/// The design canvas every layout, hit test and drawing uses: portrait 1080 x 1920 px,
/// origin top-left, y down.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

/// Where the canvas lands inside an output of another size: scaled uniformly to fit,
/// centred, with bars on the two other sides.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    /// Converts an output pixel position to canvas pixels.
    float toCanvasX(float outputX) const { return (outputX - offsetX) / scale; }
    float toCanvasY(float outputY) const { return (outputY - offsetY) / scale; }
};

/// The letterbox of the canvas in an output of the given size (a zero size gives scale 1).
Letterbox fitCanvas(int outputWidth, int outputHeight);

} // namespace engine
