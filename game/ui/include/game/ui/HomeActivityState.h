#pragma once

#include "game/config/ActivityCFG.h"

#include <cstdint>

namespace VantyrGame {

/// What the home page's activity card shows: the running activity (more than 5 s left), else
/// the next announced one with its full duration. `nowActivity` points into the activity
/// table held by the configuration service. Plain value.
struct HomeActivityState {
    const ActivityOpenInfoCFG* nowActivity = nullptr;
    bool isActivity = false;
    bool isActivityCommingSoon = false;
    double activityLastTime = 0.0;
    double activityCommingTime = -1.0;

    /// The state at UTC second `now`; both time comparisons are strict. Stateless.
    static HomeActivityState Compute(const ActivityCFGDataAsset& table, std::int64_t now);

    /// What one frame of countdown changed.
    enum class Step { Nothing, CommingSoon, Started, Running, Ended };
    /// Counts `dt` seconds off the announced wait, or else off the running time; an announced
    /// activity turns into the running one (with its full duration) when its wait is over.
    Step Advance(double dt);
};

} // namespace VantyrGame
