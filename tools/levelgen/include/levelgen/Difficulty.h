#pragma once

#include "detector/Detector.h"
#include "detector/Image.h"

#include <vector>

namespace tools::levelgen {

/// How hard one difference is to find, measured on the two pictures (see the README's difficulty
/// model): the three features and the difficulty made of them.
struct DifferenceMeasure {
    int pixels = 0;     // changed pixels (the detector's count)
    double deltaE = 0;  // median CIEDE2000 change over the changed pixels, in the vision that sees least
    double clutter = 0; // share of edge pixels around it in the upper picture, 0..1
    double score = 0;   // 0 = found at once .. 1 = the hardest the game asks for
};

/// Measures the difference of a spot; `spot.region` bounds its changed pixels. Pure; any thread.
DifferenceMeasure measureDifference(const detector::Image& up, const detector::Image& down,
                                    const detector::Spot& spot);

/// The difficulty of a level from its differences: half their mean, half the hardest (the last one
/// found decides how long a player searches), plus a little for each difference beyond five. Pure.
double levelScore(const std::vector<DifferenceMeasure>& differences);

} // namespace tools::levelgen
