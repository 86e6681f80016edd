/*
 * Turns two same-sized pictures into a list of tappable spots, or an error telling why the pair is
 * refused. Pixels are classified as faint or visible, packed into row runs, grown by the radius
 * and joined into regions; the original differing pixels, not the grown ones, then set each
 * region's box and counts. A region without a visible pixel adds to faintOnlyPixels instead of
 * becoming a spot. The limits on count, size and spacing are checked last, on the sorted spots,
 * and the first one broken decides the error.
 */
#include "detector/Detector.h"

#include "Runs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tools::detector {
namespace {

// One byte per pixel: 1 faint, 3 visible (every visible pixel is faint as well), 0 else.
// Most of a pair is the same picture, so sixteen pixels at a time are first checked for any
// channel beyond the faint tolerance, with the compiler's portable vector types.
std::vector<std::uint8_t> faintAndVisible(const Image& up, const Image& down, int faintTolerance,
                                          int tolerance) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    // Sixteen pixels are 48 bytes, which fill three vectors exactly. A vector boundary may fall
    // inside a pixel; that does no harm, as the test asks just whether some byte is beyond the
    // limit.
    constexpr std::size_t kBlock = 16; // pixels, three vectors of bytes
    const std::size_t pixels = static_cast<std::size_t>(up.width) * up.height;
    std::vector<std::uint8_t> mask(pixels, 0);
    const auto channel = [](std::uint8_t p, std::uint8_t q) { return p > q ? p - q : q - p; };
    const auto classify = [&](std::size_t from, std::size_t to) {
        const std::uint8_t* a = up.rgb.data() + from * 3;
        const std::uint8_t* b = down.rgb.data() + from * 3;
        for (std::size_t i = from; i < to; ++i, a += 3, b += 3) {
            const int d = std::max({channel(a[0], b[0]), channel(a[1], b[1]), channel(a[2], b[2])});
            // Bit 0 marks faint and bit 1 visible: with tolerances 16 and 40, a difference of 20
            // gives 1 and one of 50 gives 3. Visible pixels get 3 and not 2 only while
            // faintTolerance does not exceed tolerance.
            mask[i] = static_cast<std::uint8_t>((d > faintTolerance ? 1 : 0) | (d > tolerance ? 2 : 0));
        }
    };
    // A tolerance of 255 or more lets every byte through; below 0 none.
    const auto limit = static_cast<std::uint8_t>(std::clamp(faintTolerance, 0, 255));
    // Two bytes differ by at most 255, so with such a tolerance the mask can stay zero.
    const bool nothingPasses = faintTolerance >= 255;
    std::size_t i = 0;
    // A negative faintTolerance makes even equal pixels faint, which the clamped limit of 0 would
    // miss. The loop is then skipped and the call after it classifies the whole picture.
    for (; !nothingPasses && faintTolerance >= 0 && i + kBlock <= pixels; i += kBlock) {
        Bytes beyond{};
        for (std::size_t k = 0; k < 3; ++k) {
            Bytes a;
            Bytes b;
            // memcpy is used because the pixel data need not be aligned for a vector.
            std::memcpy(&a, up.rgb.data() + i * 3 + k * sizeof(Bytes), sizeof(Bytes));
            std::memcpy(&b, down.rgb.data() + i * 3 + k * sizeof(Bytes), sizeof(Bytes));
            // Unsigned bytes would wrap below 0, so the smaller is taken from the larger in each
            // lane. The comparison with limit then sets a lane's bits where the difference is
            // beyond it.
            const Bytes d = a > b ? a - b : b - a;
            beyond |= reinterpret_cast<Bytes>(d > limit);
        }
        std::uint64_t words[2];
        std::memcpy(words, &beyond, sizeof words);
        if ((words[0] | words[1]) != 0) {
            classify(i, i + kBlock);
        }
    }
    if (!nothingPasses) {
        // Takes the pixels after the last full block: of 100 pixels, the blocks cover 96 and this
        // call the other 4.
        classify(i, pixels);
    }
    return mask;
}

// Follows the links to the run that is its own parent. On the way it points visited links at their
// grandparents, which shortens later walks without changing the root.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        auto& link = parent[static_cast<size_t>(i)];
        link = parent[static_cast<size_t>(link)];
        i = link;
    }
    return i;
}

// The region of each grown run, numbered from 1 in the reading order of the regions' first
// pixels; runs that touch across rows (8-connected) are one region.
std::vector<int> regionOfRuns(const RowRuns& grown, int height, int& count) {
    std::vector<int> parent(grown.spans.size());
    for (size_t i = 0; i < parent.size(); ++i) {
        parent[i] = static_cast<int>(i);
    }
    for (int y = 1; y < height; ++y) {
        size_t above = grown.begin(y - 1);
        for (size_t i = grown.begin(y); i < grown.end(y); ++i) {
            const Span& here = grown.spans[i];
            // A run above that ends at column 9 is passed over for a run starting at 11, but kept
            // for one starting at 10, which it touches diagonally. Runs go left to right, so one
            // passed over here cannot touch a later run either.
            while (above < grown.end(y - 1) && grown.spans[above].x1 < here.x0 - 1) {
                ++above;
            }
            // `j` looks ahead without moving `above`, because a run matched here may also touch
            // the next run of this row.
            for (size_t j = above; j < grown.end(y - 1) && grown.spans[j].x0 <= here.x1 + 1; ++j) {
                const int a = findRoot(parent, static_cast<int>(i));
                const int b = findRoot(parent, static_cast<int>(j));
                // The smaller index stays the root: it is the region's first run.
                parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    std::vector<int> region(parent.size(), 0);
    count = 0;
    for (size_t i = 0; i < parent.size(); ++i) {
        const auto root = static_cast<size_t>(findRoot(parent, static_cast<int>(i)));
        // A root has the smallest index of its region, so its number is set before the region's
        // other runs look it up.
        region[i] = root == i ? ++count : region[root];
    }
    return region;
}

Rect tapAreaFor(const Rect& region, const Settings& settings, int width, int height) {
    Rect tap{region.x - settings.margin, region.y - settings.margin, region.w + 2 * settings.margin,
             region.h + 2 * settings.margin};
    const auto widen = [](int& start, int& length, int minimum) {
        if (length < minimum) {
            // Grows the area about its centre. With a margin of 14, a region 30 wide at x = 100
            // gives 58 at 86; a minimum of 90 then makes it 90 at 70.
            start -= (minimum - length) / 2;
            length = minimum;
        }
    };
    widen(tap.x, tap.w, settings.minTapSize);
    widen(tap.y, tap.h, settings.minTapSize);
    // Keep the area inside the picture by sliding it, so it keeps its size.
    const auto slide = [](int& start, int& length, int limit) {
        // Shortening comes first so that the clamp's upper bound cannot fall below 0. In a picture
        // 1040 wide, a 90-wide area starting at 970 moves to 950.
        length = std::min(length, limit);
        start = std::clamp(start, 0, limit - length);
    };
    slide(tap.x, tap.w, width);
    slide(tap.y, tap.h, height);
    return tap;
}

int gapBetween(const Rect& a, const Rect& b) {
    // On each axis one of the two differences is the distance, and it is negative where the
    // rectangles overlap. The larger axis value counts, so the result is below 0 only for
    // rectangles that overlap on both.
    const int dx = std::max(a.x - b.right(), b.x - a.right());
    const int dy = std::max(a.y - b.bottom(), b.y - a.bottom());
    return std::max(dx, dy);
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
}

} // namespace

// Walks both buffers in step over the upper picture's pixel count, so the caller must pass
// complete pictures of the same size.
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
    // Comes before the pixel work, because the later steps index both buffers by width and height
    // without further checks.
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
    // Capping the faint tolerance at the visible one keeps visible pixels a subset of faint ones,
    // so the runs built from nonzero mask bytes contain them.
    const std::vector<std::uint8_t> mask =
        faintAndVisible(up, down, std::min(settings.faintTolerance, settings.tolerance), settings.tolerance);
    const RowRuns faint = maskRuns(mask, width, height);
    const RowRuns grown = grownRuns(faint, width, height, settings.radius, settings.growth);
    int count = 0;
    const std::vector<int> regionOf = regionOfRuns(grown, height, count);

    struct Accumulator {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0, faintPixels = 0;
    };
    // Regions are numbered from 1, so entry 0 stays unused.
    std::vector<Accumulator> regions(static_cast<size_t>(count) + 1);
    for (int y = 0; y < height; ++y) {
        // Each faint run lies inside one grown run of its row.
        size_t container = grown.begin(y);
        const std::uint8_t* row = mask.data() + static_cast<size_t>(y) * width;
        for (size_t i = faint.begin(y); i < faint.end(y); ++i) {
            const Span& run = faint.spans[i];
            // Needs no end check, since a grown run containing this one exists. `container`
            // carries on from the previous run, as both lists go left to right.
            while (grown.spans[container].x1 < run.x0) {
                ++container;
            }
            Accumulator& r = regions[static_cast<size_t>(regionOf[container])];
            r.minX = std::min(r.minX, run.x0);
            r.minY = std::min(r.minY, y);
            r.maxX = std::max(r.maxX, run.x1);
            r.maxY = std::max(r.maxY, y);
            r.faintPixels += run.x1 - run.x0 + 1;
            for (int x = run.x0; x <= run.x1; ++x) {
                // The shift turns 3 into 1 and 1 into 0, so `pixels` counts visible pixels while
                // `faintPixels` counts the whole run.
                r.pixels += row[x] >> 1;
            }
        }
    }
    for (int label = 1; label <= count; ++label) {
        const Accumulator& r = regions[label];
        if (r.pixels == 0) {
            result.faintOnlyPixels += r.faintPixels;
            continue;
        }
        Spot spot;
        // The extremes are inclusive, hence the + 1: columns 10 to 19 make a width of 10.
        spot.region = {r.minX, r.minY, r.maxX - r.minX + 1, r.maxY - r.minY + 1};
        spot.pixels = r.pixels;
        spot.tap = tapAreaFor(spot.region, settings, width, height);
        spot.markerX = spot.region.x + spot.region.w / 2;
        spot.markerY = spot.region.y + spot.region.h / 2;
        // With the default settings a region of 100 x 40 gets max(90, 100 + 14) = 114, and a small
        // one gets 90.
        spot.markerSize =
            std::max(settings.minTapSize, std::max(spot.region.w, spot.region.h) + settings.margin);
        result.spots.push_back(spot);
    }
    // Region numbers follow the first grown run, which need not match the order of the boxes'
    // corners: a region's leftmost pixel may lie below its top row.
    std::sort(result.spots.begin(), result.spots.end(), [](const Spot& a, const Spot& b) {
        return a.region.y != b.region.y ? a.region.y < b.region.y : a.region.x < b.region.x;
    });

    // Sets the error but keeps the spots, so a refused result can still carry them; ok() tells the
    // two cases apart.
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
        // Compares visible pixels alone; a wide faint fringe does not make a difference big
        // enough.
        if (spot.pixels < settings.minRegionPixels) {
            return refuse("a difference is too small to see at " + describe(spot.region) + ": " +
                          std::to_string(spot.pixels) + " pixels");
        }
        // At 1040 x 740 the default share of 0.2 allows 153920 pixels: a box of 390 x 390 passes
        // and one of 400 x 400 is refused. The box counts, however few of its pixels differ.
        if (static_cast<double>(spot.region.w) * spot.region.h > settings.maxRegionFraction * pictureArea) {
            return refuse("a difference is too large at " + describe(spot.region));
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Measures between tap areas, after margins, widening and sliding, so regions well
            // apart can still fail. With a minGap of 20, a gap of 19 is refused and 20 passes.
            if (gapBetween(result.spots[i].tap, result.spots[j].tap) < settings.minGap) {
                return refuse("differences too close together or overlapping at " +
                              describe(result.spots[i].region) + " and " + describe(result.spots[j].region));
            }
        }
    }
    return result;
}

} // namespace tools::detector
