#pragma once

#include "game/data/PlayerDataAsset.h"

#include <utility>
#include <vector>

namespace VantyrGame::Games {

/// The reward types a gift can hold.
enum class RewardType { Hints = 0, PostcardPiece = 1 };

/// A gift's rewards as (type, count) pairs, shown and granted in the order the opener gave them.
using RewardList = std::vector<std::pair<int, int>>;

/// The gift of a full gift bar: 2 hints.
RewardList LevelGift();
/// True for a reward the doubled collect can double: hints. A postcard piece is the floor's one
/// piece and cannot come twice.
bool CanDouble(int rewardType);
/// True when some reward of `rewards` can be doubled.
bool AnyDoubles(const RewardList& rewards);
/// The part a doubled collect adds: each reward that can double once more.
RewardList DoubledPart(const RewardList& rewards);
/// Adds the hints of `rewards` to the player's record and writes the save at once, so that a
/// window that shows them later, an interstitial before it, a quit or a crash cannot lose them.
/// Postcard pieces are counted by the tower's own record. Main thread.
void GrantRewards(const RewardList& rewards);
/// After a win counted on the gift bar: when the bar is full, grants the gift (GrantRewards) and
/// returns it; empty otherwise.
RewardList GrantGiftIfEarned(const PlayerDataAsset& player);

} // namespace VantyrGame::Games
