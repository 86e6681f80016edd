#pragma once

namespace VantyrGame::Games {

/// When the idle hint finger of a new player shows: 15 s without a find, then 10 s longer
/// after each showing. Plain value owned by the play window; main thread.
class IdleGuide {
public:
    /// Enables the finger for a player with at most two wins; disables it otherwise.
    void Reset(int completedGameCount);
    /// A find restarts the wait.
    void RestartWait() { guideTime = static_cast<float>(showGuideTimes) * 10.0f + 15.0f; }
    /// Counts the idle time; true when the finger is to be shown now (it is then marked shown).
    bool Advance(float dt, bool levelRunning, bool hintShowing);
    /// Hides the finger; true when it was showing.
    bool Hide();

    bool isOpenGuide = false;
    bool isShowingNewGuide = false;
    float guideTime = 15.0f;
    int showGuideTimes = 0;
};

} // namespace VantyrGame::Games
