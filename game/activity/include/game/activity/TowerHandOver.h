#pragma once

namespace VantyrGame::Games {

/// Makes the tower result window what follows a won tower level: after the win sequence and
/// the "ActivityCompleted" interstitial it opens with the floor's progress, its piece and an
/// action that opens the rewards window with what the floor earned, and the play window
/// closes; the tower window stays open underneath. Call once at start-up; main thread.
void InstallTowerHandOver();

} // namespace VantyrGame::Games
