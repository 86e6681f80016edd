/*
 * Measures how far apart two colours look to players with normal or dichromatic sight, and checks
 * that given areas of a picture pair differ clearly for them. Colours go from sRGB through linear
 * RGB, an optional dichromacy matrix and XYZ to CIELAB, where CIEDE2000 gives their distance.
 * Single colours are converted directly, while the pixel scan takes its linear values from a
 * shared table built on first use. checkVisibleToAll confirms that the sizes match before
 * clearPixels reads both pictures at the same coordinates.
 */
#include "detector/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tools::detector {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", severity 1.0, for linear RGB.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double toLinear(double c) {
    // The sRGB curve is a straight line near black and a power curve above it. The input is
    // expected in 0..1; 0.5 gives about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Holds toLinear for the 256 byte values, which spares clearPixels a std::pow per channel. The
// static local is built once, and C++ makes that initialisation thread-safe.
const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[static_cast<size_t>(i)] = toLinear(i / 255.0);
        }
        return t;
    }();
    return table;
}

// A cube root, replaced near black by a straight line because the root's slope grows without limit
// towards 0. The two meet at t = e, where both give 6/29.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

Lab linearToLab(double r, double g, double b, Vision vision) {
    const Matrix* m = nullptr;
    switch (vision) {
    case Vision::Protanopia:
        m = &kProtanopia;
        break;
    case Vision::Deuteranopia:
        m = &kDeuteranopia;
        break;
    case Vision::Tritanopia:
        m = &kTritanopia;
        break;
    case Vision::Normal:
        break;
    }
    // The rows of the matrices sum to 1, so greys (r = g = b) come out practically unchanged.
    // Normal vision leaves m null and skips the simulation.
    if (m != nullptr) {
        const double sr = (*m)[0][0] * r + (*m)[0][1] * g + (*m)[0][2] * b;
        const double sg = (*m)[1][0] * r + (*m)[1][1] * g + (*m)[1][2] * b;
        const double sb = (*m)[2][0] * r + (*m)[2][1] * g + (*m)[2][2] * b;
        // The matrices can push a channel out of range: pure green under protanopia gives 1.052583
        // for red and -0.048116 for blue, which become 1 and 0.
        r = std::clamp(sr, 0.0, 1.0);
        g = std::clamp(sg, 0.0, 1.0);
        b = std::clamp(sb, 0.0, 1.0);
    }
    // Linear sRGB to XYZ (D65), relative to the white point.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // Y needs no division, because its three weights already add up to 1 for white.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labF(x);
    const double fy = labF(y);
    const double fz = labF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace

const char* visionName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return "normal";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    }
    // Reached by a value that is none of the four enumerators.
    return "normal";
}

Lab seenAs(double r, double g, double b, Vision vision) {
    return linearToLab(toLinear(r), toLinear(g), toLinear(b), vision);
}

double deltaE2000(const Lab& x, const Lab& y) {
    // Sharma, Wu and Dalal (2005), "The CIEDE2000 Color-Difference Formula", with kL = kC = kH = 1.
    constexpr double kPi = 3.14159265358979323846;
    const auto degrees = [&](double radians) { return radians * 180.0 / kPi; };
    const auto radians = [&](double deg) { return deg * kPi / 180.0; };
    const double c1 = std::hypot(x.a, x.b);
    const double c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Near grey, cMean is small and g approaches 0.5, so a is stretched by up to half; for vivid
    // colours g falls towards 0 and a stays almost as it was.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a;
    const double a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b);
    const double c2p = std::hypot(a2, y.b);
    const auto hue = [&](double b, double a) {
        // A grey has no hue, so 0 stands in for it; the tests of c1p * c2p below keep it out of
        // the hue difference.
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x.b, a1);
    const double h2 = hue(y.b, a2);
    const double dL = y.l - x.l;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMean = (x.l + y.l) / 2;
    const double cpMean = (c1p + c2p) / 2;
    // When one colour is grey its hue is 0, so the plain sum is already the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Hues more than half a circle apart average across 0: 350 and 10 add up to 360, so
            // the mean is (360 - 360) / 2 = 0 and not 180.
            hMean = (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // A bell curve centred on hue 275, in the blues. Through rt it couples the chroma and hue
    // differences there and fades out for other hues.
    const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    // Lightness steps count fully at a mean L of 50 and less towards black or white: at 100, sl is
    // about 1.75.
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double tl = dL / sl;
    const double tc = dC / sc;
    const double th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double weakestDeltaE(const std::array<double, 3>& x, const std::array<double, 3>& y) {
    double weakest = 1e9;
    for (Vision vision : kVisions) {
        weakest =
            std::min(weakest, deltaE2000(seenAs(x[0], x[1], x[2], vision), seenAs(y[0], y[1], y[2], vision)));
    }
    return weakest;
}

int clearPixels(const Image& up, const Image& down, const Rect& area, Vision vision,
                const VisionSettings& settings, int enough) {
    const auto& linear = linearTable();
    // Clips the area to the upper picture; an area wholly outside gives empty loops and a count of
    // 0. The lower picture must have the same size, as its pixels are read at the same
    // coordinates.
    const int x0 = std::max(0, area.x);
    const int y0 = std::max(0, area.y);
    const int x1 = std::min(up.width, area.right());
    const int y1 = std::min(up.height, area.bottom());
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* a = up.pixel(x, y);
            const std::uint8_t* b = down.pixel(x, y);
            const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            // Skips the costly conversion for near-equal pixels, which make up the bulk of a
            // typical area.
            if (d <= settings.skipTolerance) {
                continue;
            }
            const Lab la = linearToLab(linear[a[0]], linear[a[1]], linear[a[2]], vision);
            const Lab lb = linearToLab(linear[b[0]], linear[b[1]], linear[b[2]], vision);
            // The && lets the count rise just for pixels that reach the threshold. A result equal
            // to `enough` means at least that many.
            if (deltaE2000(la, lb) >= settings.minDeltaE && ++count >= enough) {
                return count;
            }
        }
    }
    return count;
}

std::string checkVisibleToAll(const Image& up, const Image& down, const std::vector<Rect>& areas,
                              const VisionSettings& settings) {
    if (up.width != down.width || up.height != down.height) {
        return "the pictures differ in size";
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        for (Vision vision : kVisions) {
            // Passing minPixels as the limit ends the scan of a clear area early. A failing area
            // is scanned to its end, so the number in the message is its full count.
            const int found = clearPixels(up, down, areas[i], vision, settings, settings.minPixels);
            if (found < settings.minPixels) {
                const Rect& r = areas[i];
                return "difference " + std::to_string(i) + " at (" + std::to_string(r.x) + "," +
                       std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) +
                       ") is hard to see with " + visionName(vision) + ": " + std::to_string(found) +
                       " pixels differ by CIEDE2000 " + std::to_string(static_cast<int>(settings.minDeltaE)) +
                       " or more, " + std::to_string(settings.minPixels) + " needed";
            }
        }
    }
    return {};
}

} // namespace tools::detector
