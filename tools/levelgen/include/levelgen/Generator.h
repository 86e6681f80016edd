#pragma once

#include "detector/LevelTemplate.h"
#include "levelgen/Difficulty.h"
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

/// The edits the lower picture may get: a small thing on a big one is a bird on a roof or a fence,
/// an owl in a tree, a cup or a book on a table or shelf.
enum class EditKind { Remove, Add, Recolour, Move, Resize, Mirror, Detail, OnTop };

/// How a player would name the edit: "removed", "added", "recoloured", "moved", "resized",
/// "flipped", "detail", "on top".
const char* editName(EditKind kind);

/// One difference of a made level, in the order of its spots: what was done to which kind of thing,
/// and how hard the model measures it.
struct Difference {
    EditKind kind = EditKind::Remove;
    Kind thing = Kind::Tree;
    DifferenceMeasure measure;
};

/// The level score the generator aims at for a recipe difficulty (0..1): the main run rises along
/// it from its first level to its last.
double targetScore(double difficulty);

/// A made level: the files for the pack, or why no fair level came out of the seed.
struct GeneratedLevel {
    detector::LevelFiles files;
    Scene upper;
    Scene lower;
    std::vector<Difference> differences;
    double score = 0; // levelScore of the differences
    int attempts = 0;
};

/// Builds the scene for a seed (the upper picture).
Scene composeScene(const LevelRecipe& recipe, std::uint64_t seed);

/// Makes an authored level from its two picture files through the detector; refuses it as the detector does.
GeneratedLevel authoredLevel(const LevelRecipe& recipe, const detector::Settings& settings);

/// Makes the level: composes a scene, edits a copy in `differences` separate places and keeps, of the
/// attempts whose decoded pictures show exactly those differences, each visible in every colour vision
/// (`vision`), the first whose measured score is near `targetScore` (else the nearest of a few); its
/// template lists each difference's kind, thing and difficulty. The same recipe gives the same bytes.
GeneratedLevel generateLevel(const LevelRecipe& recipe, const detector::Settings& settings,
                             const detector::VisionSettings& vision = {});

} // namespace tools::levelgen
