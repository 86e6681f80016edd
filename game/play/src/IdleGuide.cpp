/*
 * Counts down an idle wait and opens a guide when it runs out. Advance returns true only on the
 * call that opens it, then returns false until Hide clears the showing flag.
 */
#include "game/play/IdleGuide.h"

namespace VantyrGame::Games {

void IdleGuide::Reset(int completedGameCount) {
    // Counts up to 2 enable the guide; from 3 on, Advance always returns false.
    isOpenGuide = completedGameCount <= 2;
    isShowingNewGuide = false;
    guideTime = 15.0f;
    showGuideTimes = 0;
}

bool IdleGuide::Advance(float dt, bool levelRunning, bool hintShowing) {
    if (!isOpenGuide || !levelRunning || isShowingNewGuide || hintShowing) {
        return false;
    }
    guideTime -= dt;
    if (guideTime >= 0.0f) {
        return false;
    }
    isShowingNewGuide = true;
    ++showGuideTimes;
    RestartWait();
    return true;
}

bool IdleGuide::Hide() {
    const bool was = isShowingNewGuide;
    isShowingNewGuide = false;
    return was;
}

} // namespace VantyrGame::Games
