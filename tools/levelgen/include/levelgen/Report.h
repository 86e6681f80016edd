#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::levelgen {

/// What the build's level report says about one made level.
struct LevelSummary {
    std::string key;
    bool main = false;     // a level of the main run (else a pool level)
    int number = 0;        // its number in the run or the pool
    double difficulty = 0; // what the recipe asked for
    double score = 0;      // what the model measured
    std::string weakest;   // the hardest difference to find, named ("recoloured car 0.62")
    std::string strongest; // the easiest one
};

/// The level report: a header and one line per level, tab-separated, main run first. Pure.
std::string levelReport(std::vector<LevelSummary> levels);

/// Plots the measured score of every level (the main run as a line in its order, the pool as dots
/// spread over the same width) into a PNG; false when the file cannot be written.
bool writeDifficultyPlot(const std::vector<LevelSummary>& levels, const std::filesystem::path& file);

/// Why the main run does not rise as it should, or empty: no level among the first quarter is
/// harder than the median of the last quarter. Pure.
std::string checkRise(const std::vector<LevelSummary>& levels);

} // namespace tools::levelgen
