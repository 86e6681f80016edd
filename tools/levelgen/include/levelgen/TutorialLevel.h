#pragma once

#include "levelgen/Generator.h"

#include <string>

namespace tools::levelgen {

/// The template key of the tutorial's own level.
inline constexpr const char* kTutorialKey = "ClickArea_NewGuide";

/// The tutorial's picture pair, drawn for teaching: a calm garden by day with few objects, and a
/// lower picture with five planned differences that a new player sees at once, in the order the
/// lessons need them from the top down (the spots are numbered top to bottom): a cloud gone, a
/// small bird gone (the one that pinching helps with), the house repainted, a bush gone and a
/// flower repainted. Always the same scenes.
struct TutorialScenes {
    Scene upper;
    Scene lower;
};
TutorialScenes tutorialScenes();

/// Draws both pictures and derives the five spots through the detector, as for every level; the
/// files carry an error when the detector sees anything but the five planned differences.
GeneratedLevel tutorialLevel(const detector::Settings& settings);

/// The level template of `level` for the built-in resources: its pictures are read from
/// `upSprite` and `downSprite` (built-in sprite keys) instead of the pack's level folder.
std::string builtinTutorialTemplate(const GeneratedLevel& level, const std::string& upSprite,
                                    const std::string& downSprite);

} // namespace tools::levelgen
