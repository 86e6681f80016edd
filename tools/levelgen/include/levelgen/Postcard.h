#pragma once

#include "detector/CairoImage.h"
#include "levelgen/Scene.h"

#include <cstdint>
#include <optional>

namespace tools::levelgen {

/// What falls or hangs in the air over a postcard scene.
enum class Weather { Clear, Rain, Snowfall, Fog };

/// One postcard picture: a theme's scene on one of its backdrops, optionally with one subject
/// standing large in front (the thing the player uncovers) and a weather over everything.
struct PostcardRecipe {
    Theme theme = Theme::Garden;
    int backdrop = 0;
    std::optional<Kind> subject;
    double subjectSize = 0.45; // the subject's height as a fraction of the scene's height
    double subjectBottom =
        0.95; // the line it stands on, as a fraction of the scene's height (lower = in the sky)
    Weather weather = Weather::Clear;
    std::uint64_t seed = 1;
};

/// Composes the scene: the theme's usual scene at a low difficulty, then the subject in the middle
/// (where the square postcard crop sees it), the objects it would hide taken away. Pure.
Scene composePostcard(const PostcardRecipe& recipe);

/// Draws the postcard scene with its weather into a new RGB picture; the same recipe gives the same pixels.
detector::Image renderPostcard(const PostcardRecipe& recipe);

} // namespace tools::levelgen
