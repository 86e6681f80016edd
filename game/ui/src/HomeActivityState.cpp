/*
 * Picks the activity the home page shows and keeps its countdown. Compute takes one snapshot from
 * the activity table, preferring a running entry over a coming one. Advance then works from that
 * snapshot alone, moving from coming soon to running to ended as frame time is subtracted.
 */
#include "game/ui/HomeActivityState.h"

namespace VantyrGame {

namespace {
// A running activity this close to its end is not worth showing: it would vanish at once.
constexpr double MinimumShownSeconds = 5.0;
} // namespace

HomeActivityState HomeActivityState::Compute(const ActivityCFGDataAsset& table, std::int64_t now) {
    HomeActivityState state;
    if (const ActivityOpenInfoCFG* running = table.GetIsHaveAtivity(now)) {
        state.nowActivity = running;
        // Start plus length minus now: start 1000, length 600 and now 1400 leave 200 seconds.
        state.activityLastTime =
            static_cast<double>(running->activityStartTime + running->activityLastTime - now);
        state.isActivity = state.activityLastTime > MinimumShownSeconds;
        if (state.isActivity) {
            return state;
        }
    }
    state.activityLastTime = state.nowActivity ? state.activityLastTime : 0.0;
    state.isActivity = false;
    state.nowActivity = nullptr;
    const ComingActivity coming = table.GetIsActivityCommingSoon(now);
    state.activityCommingTime = coming.seconds;
    state.nowActivity = coming.activity;
    // A value of -1.0 counts as no start to wait for. The full length is stored already, because
    // Advance starts spending it once the wait reaches zero.
    if (coming.activity != nullptr && coming.seconds != -1.0) {
        state.activityLastTime = coming.activity->activityLastTime;
        state.isActivityCommingSoon = true;
    }
    return state;
}

HomeActivityState::Step HomeActivityState::Advance(double dt) {
    if (isActivityCommingSoon) {
        activityCommingTime -= dt;
        if (activityCommingTime <= 0.0) {
            activityCommingTime = 0.0;
            isActivity = true;
            isActivityCommingSoon = false;
            return Step::Started;
        }
        return Step::CommingSoon;
    }
    if (isActivity) {
        activityLastTime -= dt;
        if (activityLastTime <= 0.0) {
            activityLastTime = 0.0;
            isActivity = false;
            return Step::Ended;
        }
        return Step::Running;
    }
    return Step::Nothing;
}

} // namespace VantyrGame
