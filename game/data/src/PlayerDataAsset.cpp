/*
 * Counts wins, tips and lives, and turns completedGameCount into progress towards the next gift.
 * That count is separate from the counts per game type: AddCompletedGameCount moves the gift
 * cycle, while CompletedGameCount moves the total and the flag that depends on it.
 */
#include "game/data/PlayerDataAsset.h"

namespace VantyrGame {
namespace {

struct GiftCycle {
    int position; // wins into the current cycle
    int length;
};

// Six wins a gift for the first two gifts, eight for the next three, then twelve.
GiftCycle giftCycle(int completed) {
    // The bounds are inclusive so that the win that completes a cycle still reports that cycle's
    // length: 12 gives 0 of 6, 13 gives 1 of 8, 36 gives 0 of 8 and 37 gives 1 of 12.
    if (completed <= 12) {
        return {completed % 6, 6};
    }
    if (completed <= 36) {
        return {(completed - 12) % 8, 8};
    }
    return {(completed - 36) % 12, 12};
}

float progressState(int completed) {
    if (completed == 0) {
        return 0.0f;
    }
    const GiftCycle cycle = giftCycle(completed);
    return static_cast<float>(cycle.position) / static_cast<float>(cycle.length);
}

} // namespace

int PlayerDataAsset::CompletedGameCount(GameType type) {
    switch (type) {
    case GameType::Activity:
        ++activityCompletedGameCount;
        break;
    case GameType::DailyGame:
        ++dailyCompletedGameCount;
        break;
    case GameType::NormalGame:
        ++normalCompletedGameCount;
        break;
    case GameType::NewGuideGame:
        // A guide game adds to none of the counters.
        break;
    }
    totalCompletedGameCount = activityCompletedGameCount + dailyCompletedGameCount + normalCompletedGameCount;
    isOpenInterstialAd = totalCompletedGameCount > 5;
    return totalCompletedGameCount;
}

void PlayerDataAsset::AddRewardsCount(int rewardType, int count) {
    if (rewardType == 0) {
        playerTipsCount += count;
    }
}

int PlayerDataAsset::ReduceLife(int count) {
    // The count is added with its sign: 3 lives and a count of -1 leave 2.
    playerLifeCount += count;
    return playerLifeCount;
}

int PlayerDataAsset::ReduePlayerTipsCount(int count) {
    playerTipsCount += count;
    return playerTipsCount;
}

int PlayerDataAsset::AddCompletedGameCount() {
    return ++completedGameCount;
}

std::string PlayerDataAsset::GetGameCountProgressTxt(bool isShowZero) const {
    const GiftCycle cycle = giftCycle(completedGameCount);
    // After 12 wins this gives "6/6", or "0/6" when isShowZero is set.
    const int shown = (cycle.position == 0 && !isShowZero) ? cycle.length : cycle.position;
    return std::to_string(shown) + "/" + std::to_string(cycle.length);
}

float PlayerDataAsset::GetNowGameCountProgress() const {
    if (completedGameCount == 0) {
        return 0.0f;
    }
    const GiftCycle cycle = giftCycle(completedGameCount);
    // A completed cycle shows as full here, where progressState gives 0.0.
    return cycle.position == 0 ? 1.0f : static_cast<float>(cycle.position) / static_cast<float>(cycle.length);
}

float PlayerDataAsset::GetNowGameCountProgressState() const {
    return progressState(completedGameCount);
}

float PlayerDataAsset::GetLastGameCountProgress() const {
    return progressState(completedGameCount - 1);
}

} // namespace VantyrGame
