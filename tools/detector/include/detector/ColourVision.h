#pragma once

#include "detector/Detector.h"
#include "detector/Image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools::detector {

/// How a player sees colour: normal trichromacy or one of the three dichromacies.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

/// Every vision a fair difference must be visible in.
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};

/// "normal", "protanopia", ...
const char* visionName(Vision vision);

/// A CIELAB colour (D65 white).
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

/// An sRGB colour (channels 0..1) as a player with the vision sees it, in CIELAB. The dichromacies are
/// simulated with the full-severity matrices of Machado, Oliveira and Fernandes (2009), applied to
/// linear RGB.
Lab seenAs(double r, double g, double b, Vision vision);

/// The CIEDE2000 colour difference of two CIELAB colours.
double deltaE2000(const Lab& x, const Lab& y);

/// The smallest CIEDE2000 difference of two sRGB colours (0..1) over every vision.
double weakestDeltaE(const std::array<double, 3>& x, const std::array<double, 3>& y);

/// When a difference counts as visible to every player.
struct VisionSettings {
    // A pixel differs clearly when its colours are at least this far apart (CIEDE2000) in a vision.
    // About five times the just-noticeable difference: nameable at a glance on a small phone screen.
    // The level generator's edits measure well above it; the colour-only swaps that colour-blind
    // players miss (violet against blue, green against grass, red against brown) measure below it.
    double minDeltaE = 12;
    // A difference needs at least this many such pixels in every vision (as many as the detector
    // asks of a visible difference at all).
    int minPixels = 150;
    // Pixels whose channels differ by no more than this are skipped: too close to matter.
    int skipTolerance = 12;
};

/// The number of pixels inside `area` whose two colours differ by at least `minDeltaE` in the vision,
/// counted up to `enough` (the search stops there).
int clearPixels(const Image& up, const Image& down, const Rect& area, Vision vision,
                const VisionSettings& settings, int enough);

/// Checks that every area holds a difference visible in every vision; empty when all are, otherwise
/// a line naming the first area and vision that fail, with the count of clear pixels found.
std::string checkVisibleToAll(const Image& up, const Image& down, const std::vector<Rect>& areas,
                              const VisionSettings& settings);

} // namespace tools::detector
