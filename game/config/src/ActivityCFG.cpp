/*
 * Builds the entries of the activity tables and answers questions about them: a postcard or tower
 * floor by id, a target score, and the activity that runs now or comes next. Each query walks its
 * vector from the front and takes the first match, so table order decides between duplicates.
 * Returned pointers refer into those vectors and hold only while the tables stay unchanged. A
 * failed lookup by id logs an error, while the two time queries return empty-handed without a log
 * line, since a time without an activity is an ordinary answer.
 */
#include "game/config/ActivityCFG.h"

#include "engine/platform/Log.h"

#include <utility>

namespace VantyrGame {

namespace {

// later - earlier for earlier < later, exact for any two 64-bit times (no signed overflow).
double secondsFrom(std::int64_t earlier, std::int64_t later) {
    // Unsigned subtraction wraps modulo 2^64, so a range across zero works: from -5 to 10 gives
    // 15. Swapped arguments would give a huge positive number instead of a negative one.
    return static_cast<double>(static_cast<std::uint64_t>(later) - static_cast<std::uint64_t>(earlier));
}

} // namespace

// Sets neither activityType nor towerActivityItemID; both keep their defaults from the class.
ActivityOpenInfoCFG::ActivityOpenInfoCFG(int index, std::string bg, std::string di, std::string icon,
                                         int nameId, int lastTime, std::int64_t startTime,
                                         std::vector<int> cardIds)
    : activityIndex(index), activityBg(std::move(bg)), activityDi(std::move(di)),
      activityIcon(std::move(icon)), activityName(nameId), activityLastTime(lastTime),
      activityStartTime(startTime), activityContainPosCardId(std::move(cardIds)) {}

ActivityOpenInfoCFG::ActivityOpenInfoCFG(int index, std::string_view typeName, std::string bg,
                                         std::string icon, int nameId, int lastTime, std::int64_t startTime,
                                         std::vector<int> cardIds, std::vector<std::string> towerIds)
    : activityIndex(index), activityBg(std::move(bg)), activityIcon(std::move(icon)), activityName(nameId),
      activityLastTime(lastTime), activityStartTime(startTime), activityContainPosCardId(std::move(cardIds)),
      towerActivityItemID(std::move(towerIds)) {
    // An unknown name doesn't stop construction: activityType keeps its default and the entry
    // stays usable.
    if (const auto type = ParseActivityType(typeName)) {
        activityType = *type;
    } else {
        engine::log::error("Unknown activity type \"" + std::string(typeName) + "\" of activity " +
                           std::to_string(index));
    }
}

ActivityCardItemCFG::ActivityCardItemCFG(int id, std::string sourceName, int nameId, int lineCount,
                                         std::vector<int> colors, int undoCount, int tipsCount,
                                         std::vector<int> scores)
    : cardId(id), cardLineCount(lineCount), cardSourceNmae(std::move(sourceName)), cardName(nameId),
      colorIDs(std::move(colors)), awardAddUndoCount(undoCount), awardAddTipsCount(tipsCount),
      targetScores(std::move(scores)) {}

// towerType is worked out from the member clipRewardsInfo, not from the parameter, which has been
// moved from. Members initialise in declaration order, so clipRewardsInfo must stay declared
// before towerType.
ActivityTowerInfo::ActivityTowerInfo(std::string id, std::string clipRewards, std::string normalRewards,
                                     std::string cardId)
    : towerID(std::move(id)), clipRewardsInfo(std::move(clipRewards)),
      normalRewardsInfo(std::move(normalRewards)), cardIDInfo(std::move(cardId)),
      towerType(clipRewardsInfo.empty() ? TowerItemType::Normal : TowerItemType::Clip) {}

const ActivityCardItemCFG* ActivityCFGDataAsset::GetCardCFG(int cardID) const {
    for (const auto& card : cardItems) {
        if (card.cardId == cardID) {
            return &card;
        }
    }
    engine::log::error("未找到对应的明信片数据,请检查配置表！ID:" + std::to_string(cardID));
    return nullptr;
}

const ActivityTowerInfo* ActivityCFGDataAsset::GetTowerCFG(std::string_view id) const {
    for (const auto& tower : towerItemInfos) {
        if (tower.towerID == id) {
            return &tower;
        }
    }
    engine::log::error("未找到对应的爬塔节点数据,请检查配置表！ID:" + std::string(id));
    return nullptr;
}

int ActivityCFGDataAsset::GetTargetScore(int cardId, int index) const {
    const auto* card = GetCardCFG(cardId);
    if (card == nullptr) {
        return 0;
    }
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= card->targetScores.size()) {
        engine::log::error("Postcard " + std::to_string(cardId) + " has no target score at index " +
                           std::to_string(index));
        return 0;
    }
    return card->targetScores[static_cast<std::size_t>(index)];
}

const ActivityOpenInfoCFG* ActivityCFGDataAsset::GetIsHaveAtivity(std::int64_t nowTimeUtick) const {
    for (const auto& info : activityInfo) {
        // Both ends are excluded: with start 100 and duration 50, the times 101 to 149 match. The
        // start test must come first, as secondsFrom needs its earlier time first.
        if (info.activityStartTime < nowTimeUtick &&
            secondsFrom(info.activityStartTime, nowTimeUtick) < static_cast<double>(info.activityLastTime)) {
            return &info;
        }
    }
    return nullptr;
}

ComingActivity ActivityCFGDataAsset::GetIsActivityCommingSoon(std::int64_t nowTimeUtick) const {
    for (const auto& info : activityInfo) {
        // Takes the first future entry in table order, which is the soonest one only when the
        // schedule ascends by start time.
        if (nowTimeUtick < info.activityStartTime) {
            return {secondsFrom(nowTimeUtick, info.activityStartTime), &info};
        }
    }
    return {};
}

} // namespace VantyrGame
