#include "detector/Detector.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace tools::detector {
namespace {

// Square (Chebyshev) dilation as two running-window passes, linear in the picture size.
std::vector<std::uint8_t> dilate(const std::vector<std::uint8_t>& mask, int width, int height, int radius) {
    if (radius <= 0) {
        return mask;
    }
    std::vector<std::uint8_t> rows(mask.size(), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = mask.data() + static_cast<size_t>(y) * width;
        std::uint8_t* out = rows.data() + static_cast<size_t>(y) * width;
        int count = 0;
        for (int x = 0; x < std::min(radius, width); ++x) {
            count += in[x];
        }
        for (int x = 0; x < width; ++x) {
            if (x + radius < width) {
                count += in[x + radius];
            }
            if (x - radius - 1 >= 0) {
                count -= in[x - radius - 1];
            }
            out[x] = count > 0 ? 1 : 0;
        }
    }
    std::vector<std::uint8_t> grown(mask.size(), 0);
    std::vector<int> counts(static_cast<size_t>(width), 0);
    for (int y = 0; y < std::min(radius, height); ++y) {
        for (int x = 0; x < width; ++x) {
            counts[x] += rows[static_cast<size_t>(y) * width + x];
        }
    }
    for (int y = 0; y < height; ++y) {
        const int enter = y + radius;
        const int leave = y - radius - 1;
        for (int x = 0; x < width; ++x) {
            if (enter < height) {
                counts[x] += rows[static_cast<size_t>(enter) * width + x];
            }
            if (leave >= 0) {
                counts[x] -= rows[static_cast<size_t>(leave) * width + x];
            }
            grown[static_cast<size_t>(y) * width + x] = counts[x] > 0 ? 1 : 0;
        }
    }
    return grown;
}

int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// Labels the 8-connected components of the grown mask; 0 = background, labels from 1.
std::vector<int> labelComponents(const std::vector<std::uint8_t>& grown, int width, int height, int& count) {
    std::vector<int> labels(grown.size(), 0);
    std::vector<int> parent{0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (!grown[i]) {
                continue;
            }
            int best = 0;
            const int neighbours[4][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
            for (const auto& n : neighbours) {
                const int nx = x + n[0];
                const int ny = y + n[1];
                if (nx < 0 || ny < 0 || nx >= width) {
                    continue;
                }
                const int other = labels[static_cast<size_t>(ny) * width + nx];
                if (other == 0) {
                    continue;
                }
                if (best == 0) {
                    best = other;
                } else if (other != best) {
                    const int a = findRoot(parent, best);
                    const int b = findRoot(parent, other);
                    parent[std::max(a, b)] = std::min(a, b);
                }
            }
            if (best == 0) {
                best = static_cast<int>(parent.size());
                parent.push_back(best);
            }
            labels[i] = best;
        }
    }
    std::vector<int> compact(parent.size(), 0);
    count = 0;
    for (size_t i = 1; i < parent.size(); ++i) {
        const int root = findRoot(parent, static_cast<int>(i));
        if (compact[root] == 0) {
            compact[root] = ++count;
        }
        compact[i] = compact[root];
    }
    for (int& label : labels) {
        label = compact[label];
    }
    return labels;
}

Rect tapAreaFor(const Rect& region, const Settings& settings, int width, int height) {
    Rect tap{region.x - settings.margin, region.y - settings.margin, region.w + 2 * settings.margin,
             region.h + 2 * settings.margin};
    const auto widen = [](int& start, int& length, int minimum) {
        if (length < minimum) {
            start -= (minimum - length) / 2;
            length = minimum;
        }
    };
    widen(tap.x, tap.w, settings.minTapSize);
    widen(tap.y, tap.h, settings.minTapSize);
    // Keep the area inside the picture by sliding it, so it keeps its size.
    const auto slide = [](int& start, int& length, int limit) {
        length = std::min(length, limit);
        start = std::clamp(start, 0, limit - length);
    };
    slide(tap.x, tap.w, width);
    slide(tap.y, tap.h, height);
    return tap;
}

int gapBetween(const Rect& a, const Rect& b) {
    const int dx = std::max(a.x - b.right(), b.x - a.right());
    const int dy = std::max(a.y - b.bottom(), b.y - a.bottom());
    return std::max(dx, dy);
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
}

} // namespace

std::vector<std::uint8_t> differenceMask(const Image& up, const Image& down, int tolerance) {
    std::vector<std::uint8_t> mask(static_cast<size_t>(up.width) * up.height, 0);
    const std::uint8_t* a = up.rgb.data();
    const std::uint8_t* b = down.rgb.data();
    for (size_t i = 0; i < mask.size(); ++i, a += 3, b += 3) {
        const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        mask[i] = d > tolerance ? 1 : 0;
    }
    return mask;
}

Detection detect(const Image& up, const Image& down, const Settings& settings) {
    Detection result;
    if (up.width <= 0 || up.height <= 0 || up.rgb.size() != static_cast<size_t>(up.width) * up.height * 3 ||
        down.rgb.size() != static_cast<size_t>(down.width) * down.height * 3) {
        result.error = "a picture is empty or damaged";
        return result;
    }
    if (up.width != down.width || up.height != down.height) {
        result.error = "the pictures differ in size: " + std::to_string(up.width) + "x" +
                       std::to_string(up.height) + " and " + std::to_string(down.width) + "x" +
                       std::to_string(down.height);
        return result;
    }
    const int width = up.width;
    const int height = up.height;
    // One pass gives both masks (every visible pixel is faint as well).
    std::vector<std::uint8_t> mask(static_cast<size_t>(width) * height, 0);
    std::vector<std::uint8_t> faint(mask.size(), 0);
    const int faintTolerance = std::min(settings.faintTolerance, settings.tolerance);
    for (size_t i = 0; i < mask.size(); ++i) {
        const std::uint8_t* a = up.rgb.data() + i * 3;
        const std::uint8_t* b = down.rgb.data() + i * 3;
        const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        faint[i] = d > faintTolerance ? 1 : 0;
        mask[i] = d > settings.tolerance ? 1 : 0;
    }
    const auto grown = dilate(faint, width, height, settings.radius);
    int count = 0;
    const auto labels = labelComponents(grown, width, height, count);

    struct Accumulator {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0, faintPixels = 0;
    };
    std::vector<Accumulator> regions(static_cast<size_t>(count) + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (!faint[i]) {
                continue;
            }
            Accumulator& r = regions[labels[i]];
            r.minX = std::min(r.minX, x);
            r.minY = std::min(r.minY, y);
            r.maxX = std::max(r.maxX, x);
            r.maxY = std::max(r.maxY, y);
            r.pixels += mask[i];
            ++r.faintPixels;
        }
    }
    for (int label = 1; label <= count; ++label) {
        const Accumulator& r = regions[label];
        if (r.pixels == 0) {
            result.faintOnlyPixels += r.faintPixels;
            continue;
        }
        Spot spot;
        spot.region = {r.minX, r.minY, r.maxX - r.minX + 1, r.maxY - r.minY + 1};
        spot.pixels = r.pixels;
        spot.tap = tapAreaFor(spot.region, settings, width, height);
        spot.markerX = spot.region.x + spot.region.w / 2;
        spot.markerY = spot.region.y + spot.region.h / 2;
        spot.markerSize =
            std::max(settings.minTapSize, std::max(spot.region.w, spot.region.h) + settings.margin);
        result.spots.push_back(spot);
    }
    std::sort(result.spots.begin(), result.spots.end(), [](const Spot& a, const Spot& b) {
        return a.region.y != b.region.y ? a.region.y < b.region.y : a.region.x < b.region.x;
    });

    const auto refuse = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    const int n = static_cast<int>(result.spots.size());
    if (n < settings.minCount) {
        return refuse("too few differences: " + std::to_string(n) + ", at least " +
                      std::to_string(settings.minCount) + " needed");
    }
    if (n > settings.maxCount) {
        return refuse("too many differences: " + std::to_string(n) + ", at most " +
                      std::to_string(settings.maxCount));
    }
    const double pictureArea = static_cast<double>(width) * height;
    for (const Spot& spot : result.spots) {
        if (spot.pixels < settings.minRegionPixels) {
            return refuse("a difference is too small to see at " + describe(spot.region) + ": " +
                          std::to_string(spot.pixels) + " pixels");
        }
        if (static_cast<double>(spot.region.w) * spot.region.h > settings.maxRegionFraction * pictureArea) {
            return refuse("a difference is too large at " + describe(spot.region));
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (gapBetween(result.spots[i].tap, result.spots[j].tap) < settings.minGap) {
                return refuse("differences too close together or overlapping at " +
                              describe(result.spots[i].region) + " and " + describe(result.spots[j].region));
            }
        }
    }
    return result;
}

} // namespace tools::detector
