/*
 * Finds the saved records of activity cards and towers, creating a missing one on first request. A
 * created record is stored in the list before it is returned, so later calls share the same object
 * and its progress.
 */
#include "game/data/ActivityDataAsset.h"

#include <string>

namespace VantyrGame {

std::shared_ptr<ActivityCardData> ActivityDataAsset::GetCardData(int cardID) {
    for (const auto& card : cardData) {
        if (card->cardID == cardID) {
            return card;
        }
    }
    auto card = std::make_shared<ActivityCardData>(cardID);
    cardData.push_back(card);
    return card;
}

// The table is used only when the tower is first built; afterwards the stored floors are returned,
// whatever the info then lists.
std::shared_ptr<ActivityTowerDataInfo> ActivityDataAsset::GetTowerData(const ActivityOpenInfoCFG& info,
                                                                       const ActivityCFGDataAsset& table) {
    const std::string activityID = std::to_string(info.activityIndex);
    for (const auto& tower : towerData) {
        if (tower->activityID == activityID) {
            return tower;
        }
    }
    auto tower = std::make_shared<ActivityTowerDataInfo>();
    tower->activityID = activityID;
    for (std::size_t i = 0; i < info.towerActivityItemID.size(); ++i) {
        // A floor the table lacks is logged by the lookup and left out; the others keep their numbers.
        if (const ActivityTowerInfo* floor = table.GetTowerCFG(info.towerActivityItemID[i])) {
            // The number comes from the place in the info list: if the second of three floors is
            // missing, the others are numbered 1 and 3.
            tower->towers.push_back(std::make_shared<ActivityTowerData>(static_cast<int>(i) + 1, *floor));
        }
    }
    towerData.push_back(tower);
    return tower;
}

std::vector<int> ActivityDataAsset::GetFinishActivityCardID() const {
    std::vector<int> finished;
    for (const auto& card : cardData) {
        if (card->isFinish) {
            finished.push_back(card->cardID);
        }
    }
    return finished;
}

// May add a card record as a side effect; gives null when the card has no piece at that index.
std::shared_ptr<ActivityCardChipData> ActivityDataAsset::GetActivityGameLevel(int cardID, int index) {
    return GetCardData(cardID)->GetCardChipLevel(index);
}

} // namespace VantyrGame
