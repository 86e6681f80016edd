/*
 * Builds the level gift, a list with one entry of two hints, and adds reward lists to the saved
 * player record. GrantGiftIfEarned joins the two once progress reaches 1.0; below that it returns
 * an empty list and grants nothing. AnyDoubles and DoubledPart both rest on CanDouble, which
 * accepts hints alone.
 */
#include "game/play/LevelRewards.h"

#include "engine/platform/Log.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"

namespace VantyrGame::Games {

namespace {
constexpr int kGiftHints = 2;
} // namespace

RewardList LevelGift() {
    return {{static_cast<int>(RewardType::Hints), kGiftHints}};
}

bool CanDouble(int rewardType) {
    return rewardType == static_cast<int>(RewardType::Hints);
}

bool AnyDoubles(const RewardList& rewards) {
    for (const auto& [type, count] : rewards) {
        // An entry with count 0 does not make a list doublable, though DoubledPart would still
        // copy it.
        if (CanDouble(type) && count > 0) {
            return true;
        }
    }
    return false;
}

RewardList DoubledPart(const RewardList& rewards) {
    RewardList part;
    for (const auto& [type, count] : rewards) {
        if (CanDouble(type)) {
            part.emplace_back(type, count);
        }
    }
    return part;
}

void GrantRewards(const RewardList& rewards) {
    if (rewards.empty()) {
        return;
    }
    const auto player = SavedRecord<PlayerDataAsset>();
    if (!player) {
        engine::log::error("LevelRewards: no player record takes the rewards");
        return;
    }
    for (const auto& [type, count] : rewards) {
        player->AddRewardsCount(type, count);
    }
    // Saved once after the loop, so a list of several rewards costs one save.
    if (DataManager* data = Records().Data()) {
        data->Save();
    }
}

RewardList GrantGiftIfEarned(const PlayerDataAsset& player) {
    if (player.GetNowGameCountProgress() < 1.0f) {
        return {};
    }
    RewardList gift = LevelGift();
    GrantRewards(gift);
    return gift;
}

} // namespace VantyrGame::Games
