#pragma once

#include "detector/Image.h"

#include <string>
#include <vector>

namespace tools::detector {

/// An axis-aligned rectangle in picture pixels, top-left origin, y down.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
};

/// How the difference mask grows before it is split into regions: within a square of
/// `radius` (Chebyshev distance) or within a circle of `radius` (Euclidean distance), as a
/// radius is meant for a photograph's differences.
enum class MaskGrowth { Square, Round };

/// Tunables of one detection; the defaults suit 1040 x 740 level pictures shown at 1:1.
struct Settings {
    int tolerance = 40;      // a pixel differs visibly when some channel differs by more than this
    int faintTolerance = 16; // fainter differences (soft edges, JPEG ringing) join a visible one they touch
    int radius = 8;          // differing pixels closer than this join one region
    MaskGrowth growth = MaskGrowth::Square; // the shape within which `radius` reaches
    int margin = 14;                        // the tap area's extra border around a region
    int minTapSize = 90;                    // smallest tap area side (a fair finger target)
    int minRegionPixels = 150;              // fewer differing pixels than this cannot be seen at 1x
    int minCount = 1;                       // fewer regions than this: refused
    int maxCount = 12;                      // more regions than this: refused
    int minGap = 20;                // tap areas closer than this are too close together (two fingers apart)
    double maxRegionFraction = 0.2; // a region's box may cover at most this share of the picture
};

/// One difference: the tap area, the region of differing pixels inside it and the marker.
struct Spot {
    Rect tap;
    Rect region;
    int pixels = 0;
    int markerX = 0;
    int markerY = 0;
    int markerSize = 0;
};

/// The spots of a pair, or why the pair was refused.
struct Detection {
    std::vector<Spot> spots;
    int faintOnlyPixels = 0; // faint differences that touch no visible one (not spots, but not nothing)
    std::string error;
    bool ok() const { return error.empty(); }
};

/// The mask grown by `radius`: 1 where a nonzero pixel of `mask` (width x height, one byte
/// per pixel, rows top to bottom) lies within the radius in the growth's distance, else 0.
/// A radius of 0 or less only turns nonzero bytes into 1. Pure; any thread.
std::vector<std::uint8_t> growMask(const std::vector<std::uint8_t>& mask, int width, int height, int radius,
                                   MaskGrowth growth);

/// The mask of pixels that differ beyond the tolerance, one byte (0 or 1) per pixel.
std::vector<std::uint8_t> differenceMask(const Image& up, const Image& down, int tolerance);

/// Finds the differences of two same-sized pictures and turns each into a spot, sorted top to
/// bottom then left to right; refuses pairs that a player could not fairly play. A region is seeded
/// by visible differences and takes in the faint ones connected to it, so its tap area covers the
/// whole change; faint differences with nothing visible in them are no difference.
Detection detect(const Image& up, const Image& down, const Settings& settings);

} // namespace tools::detector
