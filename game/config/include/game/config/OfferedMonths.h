#pragma once

namespace VantyrGame {

/// The months the daily calendar offers, first to last, both included.
struct OfferedMonths {
    int minYear = 2022;
    int minMouth = 6;
    int maxYear = 2022;
    int maxMouth = 12;
    bool operator==(const OfferedMonths&) const = default;
};

} // namespace VantyrGame
