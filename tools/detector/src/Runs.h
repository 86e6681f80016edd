#pragma once

#include "detector/Detector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools::detector {

/// A run of set pixels in one row, from x0 to x1 inclusive.
struct Span {
    int x0;
    int x1;
};

/// The runs of set pixels of a mask, row by row: row y's runs, left to right, are
/// spans[rowStart[y]] up to spans[rowStart[y + 1]]. A difference mask is mostly empty, so
/// the detector works on its runs rather than on every pixel. Plain value.
struct RowRuns {
    std::vector<Span> spans;
    std::vector<std::size_t> rowStart; // height + 1 entries

    std::size_t begin(int y) const { return rowStart[static_cast<std::size_t>(y)]; }
    std::size_t end(int y) const { return rowStart[static_cast<std::size_t>(y) + 1]; }
};

/// The runs of nonzero bytes of a width x height mask.
RowRuns maskRuns(const std::vector<std::uint8_t>& mask, int width, int height);

/// The runs of the mask grown by `radius` (0 or less: unchanged) in the growth's distance:
/// maximal runs, so runs of one row never touch.
RowRuns grownRuns(const RowRuns& set, int width, int height, int radius, MaskGrowth growth);

} // namespace tools::detector
