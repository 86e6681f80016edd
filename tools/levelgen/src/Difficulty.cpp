/*
 * Turns a change between two pictures into a score from 0 (easily seen) to 1 (hard to see). One
 * function samples the pictures around a detected spot for colour contrast and surrounding clutter
 * and weighs these with the spot's pixel count; the other blends such scores into one for a whole
 * level. Neither keeps state. Sampling bounds come from the upper picture, so the lower one must
 * be at least as large.
 */
#include "levelgen/Difficulty.h"

#include "detector/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tools::levelgen {
namespace {

namespace det = detector;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double luma(const det::Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

} // namespace

DifferenceMeasure measureDifference(const det::Image& up, const det::Image& down, const det::Spot& spot) {
    DifferenceMeasure m;
    m.pixels = spot.pixels;
    // The colour change, in the vision that sees it least, over the pixels that changed clearly.
    std::vector<double> changes;
    const det::Rect& r = spot.region;
    for (int y = std::max(0, r.y); y < std::min(up.height, r.bottom()); y += 3) {
        for (int x = std::max(0, r.x); x < std::min(up.width, r.right()); x += 3) {
            const std::uint8_t* a = up.pixel(x, y);
            const std::uint8_t* b = down.pixel(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 24) {
                continue;
            }
            changes.push_back(det::weakestDeltaE({a[0] / 255.0, a[1] / 255.0, a[2] / 255.0},
                                                 {b[0] / 255.0, b[1] / 255.0, b[2] / 255.0}));
        }
    }
    if (!changes.empty()) {
        // The median resists a few extreme pixels, and nth_element finds it without a full sort.
        // With no clear sample, deltaE keeps its default.
        std::nth_element(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(changes.size() / 2),
                         changes.end());
        m.deltaE = changes[changes.size() / 2];
    }
    // How busy the surroundings are: edge pixels in the upper picture within 60 px of the change.
    const int grow = 60;
    int edges = 0;
    int total = 0;
    // Stays one pixel inside the picture because the gradient reads the neighbours on four sides.
    for (int y = std::max(1, r.y - grow); y < std::min(up.height - 1, r.bottom() + grow); y += 2) {
        for (int x = std::max(1, r.x - grow); x < std::min(up.width - 1, r.right() + grow); x += 2) {
            const double g = std::abs(luma(up, x + 1, y) - luma(up, x - 1, y)) +
                             std::abs(luma(up, x, y + 1) - luma(up, x, y - 1));
            edges += g > 40 ? 1 : 0;
            ++total;
        }
    }
    m.clutter = total > 0 ? static_cast<double>(edges) / total : 0;
    // Larger, more strongly coloured changes are seen sooner; busy surroundings hide them.
    const double size = clamp01(std::log(std::max(1, m.pixels) / 150.0) / std::log(20000.0 / 150.0));
    const double colour = clamp01((m.deltaE - 12) / (50.0 - 12));
    const double busy = clamp01(m.clutter / 0.3);
    // Example: 1732 pixels (halfway on the log scale), deltaE 31 and clutter 0.15 each give 0.5,
    // so the score is 0.5.
    m.score = clamp01(0.45 * (1 - size) + 0.35 * (1 - colour) + 0.2 * busy);
    return m;
}

double levelScore(const std::vector<DifferenceMeasure>& differences) {
    if (differences.empty()) {
        return 0;
    }
    double sum = 0;
    double hardest = 0;
    for (const DifferenceMeasure& d : differences) {
        sum += d.score;
        hardest = std::max(hardest, d.score);
    }
    const double mean = sum / static_cast<double>(differences.size());
    // Cast before subtracting: an unsigned size below 5 would wrap. Seven differences add 0.02.
    const double count = 0.01 * std::max(0, static_cast<int>(differences.size()) - 5);
    return clamp01(0.5 * mean + 0.5 * hardest + count);
}

} // namespace tools::levelgen
