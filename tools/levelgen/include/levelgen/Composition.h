#pragma once

#include "levelgen/Scene.h"

#include <string>
#include <vector>

namespace tools::levelgen {

/// The ways a composed picture can go wrong that a player notices at once.
enum class FaultKind {
    Support, // a thing stands where nothing holds it (a pine in the lake, an owl on the forest floor)
    Overlap, // two things merge instead of standing apart or one clearly in front of the other
    EdgeCut, // the picture edge cuts a thing that is not scenery
    Scale,   // a nearer thing is drawn smaller than a farther one of its kind
};

/// One fault: what is wrong and the items (indices into the scene's items) it is about.
struct CompositionFault {
    FaultKind kind = FaultKind::Support;
    size_t item = 0;
    size_t other = 0; // the second item of an overlap or a scale fault, else `item`
    std::string text;
};

/// Checks every visible item of the scene against its support, the picture edge and the items
/// around it, and (with `scale`) that sizes fall with distance. A scene edited for the lower
/// picture is checked without `scale`: a resized thing is a difference, not a fault. Pure.
std::vector<CompositionFault> checkComposition(const Scene& scene, bool scale = true);

/// The faults one item would bring into the scene (its support, the edge and its overlaps with
/// the visible items other than `skip`, which is the item itself when it is already in the scene).
std::vector<CompositionFault> faultsOf(const Scene& scene, const Item& item, size_t skip = SIZE_MAX);

/// The name a player would give the kind of fault, for logs and tests.
const char* faultName(FaultKind kind);

} // namespace tools::levelgen
