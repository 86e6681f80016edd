#pragma once

#include "levelgen/Generator.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tools::levelgen {

/// The levels of a recipe file, or why the file was refused.
struct RecipeBook {
    std::vector<LevelRecipe> levels;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses a recipe document: {"levels": [{"key", "theme", "seed", "differences", "difficulty"}, ...]}
/// with an optional "backdrop" (index among the theme's backdrops, default 0); an
/// authored level has {"key", "up", "down"} with picture paths relative to `folder` (never leaving it).
/// Keys must be plain names (they become file names); differences 1..12; difficulty 0..1.
RecipeBook parseRecipes(const std::string& text, const std::filesystem::path& folder);
RecipeBook loadRecipes(const std::filesystem::path& file);

} // namespace tools::levelgen
