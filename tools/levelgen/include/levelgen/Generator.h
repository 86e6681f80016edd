#pragma once

#include "detector/LevelTemplate.h"
#include "levelgen/Scene.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tools::levelgen {

/// One level to make: what the recipe file says about it.
struct LevelRecipe {
    std::string key;
    Theme theme = Theme::Garden;
    int backdrop = 0; // which of the theme's backdrops
    std::uint64_t seed = 1;
    int differences = 5;
    double difficulty = 0; // 0 = the first levels, 1 = the hardest: more, smaller objects, subtler edits
    // An authored level: two picture files (PNG or JPEG) instead of a drawn scene; empty for drawn levels.
    std::filesystem::path upPicture;
    std::filesystem::path downPicture;
};

/// The edits the lower picture may get.
enum class EditKind { Remove, Add, Recolour, Move, Resize, Mirror, Detail };

/// A made level: the files for the pack, or why no fair level came out of the seed.
struct GeneratedLevel {
    detector::LevelFiles files;
    Scene upper;
    Scene lower;
    int attempts = 0;
};

/// Builds the scene for a seed (the upper picture).
Scene composeScene(const LevelRecipe& recipe, std::uint64_t seed);

/// Makes an authored level from its two picture files through the detector; refuses it as the detector does.
GeneratedLevel authoredLevel(const LevelRecipe& recipe, const detector::Settings& settings);

/// Makes the level: composes a scene, edits a copy in `differences` separate places and keeps the first
/// attempt whose decoded pictures show exactly those differences, each visible in every colour vision
/// (`vision`); the same recipe gives the same bytes.
GeneratedLevel generateLevel(const LevelRecipe& recipe, const detector::Settings& settings,
                             const detector::VisionSettings& vision = {});

} // namespace tools::levelgen
