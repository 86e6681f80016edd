#include "Runs.h"

#include <algorithm>
#include <cstring>

namespace tools::detector {
namespace {

// How far sideways the growth reaches from a set pixel d rows away, for d = 0..radius.
std::vector<int> sidewaysReach(int radius, MaskGrowth growth) {
    std::vector<int> reach(static_cast<std::size_t>(radius) + 1, radius);
    if (growth == MaskGrowth::Round) {
        const std::int64_t r2 = static_cast<std::int64_t>(radius) * radius;
        for (int d = 0; d <= radius; ++d) {
            // The widest w with w * w + d * d <= r * r, in whole numbers only.
            int& w = reach[static_cast<std::size_t>(d)];
            while (static_cast<std::int64_t>(w) * w + static_cast<std::int64_t>(d) * d > r2) {
                --w;
            }
        }
    }
    return reach;
}

// The first nonzero byte of row[from, width), or width; eight zero bytes are passed at a time.
int nextSet(const std::uint8_t* row, int from, int width) {
    int x = from;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, row + x, sizeof word);
        if (word != 0) {
            break;
        }
    }
    while (x < width && row[x] == 0) {
        ++x;
    }
    return x;
}

} // namespace

RowRuns maskRuns(const std::vector<std::uint8_t>& mask, int width, int height) {
    RowRuns runs;
    runs.rowStart.reserve(static_cast<std::size_t>(height) + 1);
    runs.rowStart.push_back(0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
        for (int x = nextSet(row, 0, width); x < width; x = nextSet(row, x, width)) {
            const int start = x;
            while (x < width && row[x] != 0) {
                ++x;
            }
            runs.spans.push_back(Span{start, x - 1});
        }
        runs.rowStart.push_back(runs.spans.size());
    }
    return runs;
}

RowRuns grownRuns(const RowRuns& set, int width, int height, int radius, MaskGrowth growth) {
    // Beyond the picture's width plus height a radius reaches every pixel either way.
    radius = std::clamp(radius, 0, width + height);
    const std::vector<int> reach = sidewaysReach(radius, growth);
    RowRuns grown;
    grown.rowStart.reserve(static_cast<std::size_t>(height) + 1);
    grown.rowStart.push_back(0);
    std::vector<Span> candidates;
    for (int y = 0; y < height; ++y) {
        // A run d rows away covers its own columns widened by reach[d] on both sides; the
        // row's grown runs are the union of those of every row within the radius.
        const int top = std::max(0, y - radius);
        const int bottom = std::min(height - 1, y + radius);
        candidates.clear();
        for (int source = top; source <= bottom; ++source) {
            const int w = reach[static_cast<std::size_t>(std::abs(source - y))];
            for (std::size_t i = set.begin(source); i < set.end(source); ++i) {
                candidates.push_back(
                    Span{std::max(0, set.spans[i].x0 - w), std::min(width - 1, set.spans[i].x1 + w)});
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        for (const Span& span : candidates) {
            const bool joins =
                grown.spans.size() > grown.rowStart.back() && span.x0 <= grown.spans.back().x1 + 1;
            if (joins) {
                grown.spans.back().x1 = std::max(grown.spans.back().x1, span.x1);
            } else {
                grown.spans.push_back(span);
            }
        }
        grown.rowStart.push_back(grown.spans.size());
    }
    return grown;
}

std::vector<std::uint8_t> growMask(const std::vector<std::uint8_t>& mask, int width, int height, int radius,
                                   MaskGrowth growth) {
    std::vector<std::uint8_t> out(mask.size(), 0);
    if (width <= 0 || height <= 0 || mask.size() != static_cast<std::size_t>(width) * height) {
        return out;
    }
    const RowRuns grown = grownRuns(maskRuns(mask, width, height), width, height, radius, growth);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t i = grown.begin(y); i < grown.end(y); ++i) {
            std::fill(row + grown.spans[i].x0, row + grown.spans[i].x1 + 1, std::uint8_t{1});
        }
    }
    return out;
}

} // namespace tools::detector
