/*
 * Tracks the pieces of an activity card, each piece being a run of levels that is complete at a
 * finish count of 3. The card creates its pieces lazily while reporting progress, so the lookups
 * see just the pieces made so far.
 */
#include "game/data/ActivityCardData.h"

#include "NodeLevels.h"

namespace VantyrGame {

// Pieces of one card are built from the same card id, so their position in the list tells them
// apart.
ActivityCardChipData::ActivityCardChipData(int cardID)
    : chipID(cardID), gameLevelInfos(makeNodeLevels(std::to_string(cardID))) {}

std::shared_ptr<GameLevel> ActivityCardChipData::GetGameLevel(int index) const {
    return levelAt(gameLevelInfos, index);
}

std::shared_ptr<GameLevel> ActivityCardChipData::GetNowGameLevel() const {
    return nextLevel(gameLevelInfos, finishCount, "当前明信片碎片节点已全部完成");
}

float ActivityCardChipData::GetChallageProgress() {
    challangeProgress = static_cast<float>(finishCount) / 3.0f;
    return challangeProgress;
}

std::vector<float> ActivityCardData::GetActivityProgress(int count) {
    std::vector<float> progress;
    for (int i = 0; i < count; ++i) {
        // The index grows by one from 0, so one append is enough to make piece i exist.
        if (static_cast<std::size_t>(i) >= cardChipInfos.size()) {
            cardChipInfos.push_back(std::make_shared<ActivityCardChipData>(cardID));
        }
        progress.push_back(cardChipInfos[static_cast<std::size_t>(i)]->GetChallageProgress());
    }
    return progress;
}

// The empty check is needed because the search also gives -1 for a card without pieces.
bool ActivityCardData::IsFinishAll() const {
    return !cardChipInfos.empty() && GetFirstUnFInsih() == -1;
}

int ActivityCardData::GetFirstUnFInsih() const {
    for (std::size_t i = 0; i < cardChipInfos.size(); ++i) {
        if (cardChipInfos[i]->finishCount < 3) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<ActivityCardChipData> ActivityCardData::GetCardChipLevel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cardChipInfos.size()) {
        return nullptr;
    }
    return cardChipInfos[static_cast<std::size_t>(index)];
}

} // namespace VantyrGame
