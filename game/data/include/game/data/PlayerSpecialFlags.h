/*
 * Holds loose flags and counters as one plain record that is saved through its field list. The
 * members are public and are read and written directly; the one method tops up the two tool counts
 * together.
 */
#pragma once

#include "game/core/JsonConversion.h"

namespace VantyrGame {

/// Flags and tool counts outside the level progress. Plain saved data; main thread.
class SpecialGameDataAsset {
public:
    bool isHaveChooseDailyChallangePage = false;
    bool isOpenStrongNewGuide = false;
    // A new record starts with 10 undos and 10 helps, and awards are added on top.
    int unDoCount = 10;
    int helpCount = 10;
    int maxScore = 0;
    int newStageCount = 0;
    int failurePlayAdCount = 0;
    int useAddPropsCount = 0;
    int invalidClicksCount = 0;

    // The quoted names are the keys in the saved JSON, so renaming one cuts it off from values
    // stored under the old name.
    static constexpr auto fields() {
        return std::tuple{jsonField("isHaveChooseDailyChallangePage",
                                    &SpecialGameDataAsset::isHaveChooseDailyChallangePage),
                          jsonField("isOpenStrongNewGuide", &SpecialGameDataAsset::isOpenStrongNewGuide),
                          jsonField("unDoCount", &SpecialGameDataAsset::unDoCount),
                          jsonField("helpCount", &SpecialGameDataAsset::helpCount),
                          jsonField("maxScore", &SpecialGameDataAsset::maxScore),
                          jsonField("newStageCount", &SpecialGameDataAsset::newStageCount),
                          jsonField("failurePlayAdCount", &SpecialGameDataAsset::failurePlayAdCount),
                          jsonField("useAddPropsCount", &SpecialGameDataAsset::useAddPropsCount),
                          jsonField("invalidClicksCount", &SpecialGameDataAsset::invalidClicksCount)};
    }

    /// Adds the amounts to the undo and help counts (a completed postcard's award).
    void AddToolCount(int _unDoCount, int _helpCount) {
        // Plain addition without a cap: 10 undos and an award of 3 give 13.
        unDoCount += _unDoCount;
        helpCount += _helpCount;
    }
};

} // namespace VantyrGame
