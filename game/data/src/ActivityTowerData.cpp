/*
 * Keeps the progress of a climb through tower floors, where a floor is done at a finish count of
 * 3. The floor copies its id, card and rewards from the table row, and the tower walks its floors
 * in list order to find the current one and to count the floors that carry clip rewards.
 */
#include "game/data/ActivityTowerData.h"

#include "NodeLevels.h"
#include "SaveTextForms.h"

#include <algorithm>

namespace VantyrGame {

ActivityTowerData::ActivityTowerData(int ordor, const ActivityTowerInfo& floor)
    : towerOrdor(ordor), towerID(floor.towerID), cardID(floor.cardIDInfo),
      normalRewards(floor.normalRewardsInfo), clipRewards(floor.clipRewardsInfo),
      towerItemType(floor.towerType), gameLevelInfos(makeNodeLevels(floor.towerID)) {}

std::shared_ptr<GameLevel> ActivityTowerData::GetGameLevel(int index) const {
    return levelAt(gameLevelInfos, index);
}

std::shared_ptr<GameLevel> ActivityTowerData::GetNowGameLevel() const {
    return nextLevel(gameLevelInfos, finishCount, "当前爬塔节点已全部完成");
}

float ActivityTowerData::GetChallageProgress() {
    challangeProgress = static_cast<float>(finishCount) / 3.0f;
    return challangeProgress;
}

// A card id that is not a number is looked up as 0.
const ActivityCardItemCFG* ActivityTowerData::GetCardClipInfo(const ActivityCFGDataAsset& table) const {
    return table.GetCardCFG(TextForms::parseInt(cardID).value_or(0));
}

std::shared_ptr<ActivityTowerData> ActivityTowerDataInfo::GetNowActivityTower() const {
    for (const auto& floor : towers) {
        if (floor->finishCount != 3) {
            return floor;
        }
    }
    return nullptr;
}

// The floor's own clip reward is not counted: from index 2 with the next clip at index 5 the
// result is 3. An unknown id and no later clip both give -1.
int ActivityTowerDataInfo::GetNextClipDistance(const std::string& id) const {
    const auto from =
        std::find_if(towers.begin(), towers.end(), [&](const auto& floor) { return floor->towerID == id; });
    if (from == towers.end()) {
        return -1;
    }
    for (auto it = from + 1; it != towers.end(); ++it) {
        if (!(*it)->clipRewards.empty()) {
            return static_cast<int>(it - from);
        }
    }
    return -1;
}

int ActivityTowerDataInfo::GetNowClipCount(const std::string& id) const {
    int pieces = 0;
    for (const auto& floor : towers) {
        if (floor->towerID == id) {
            break;
        }
        if (!floor->clipRewards.empty()) {
            ++pieces;
        }
    }
    // Clips count in groups of four, so six clip floors below this one give 2 and four give 0.
    return pieces % 4;
}

} // namespace VantyrGame
