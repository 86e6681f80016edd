#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/GameEnums.h"
#include "game/core/JsonConversion.h"
#include "game/data/GameLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace VantyrGame {

/// One piece of a postcard: three activity levels played in order. Plain saved data; main thread.
class ActivityCardChipData {
public:
    /// An empty piece; the save reader fills it.
    ActivityCardChipData() = default;
    /// A new piece of the postcard with its three levels "<cardID>01".."<cardID>03".
    explicit ActivityCardChipData(int cardID);

    int chipID = 0;
    int finishCount = 0;
    float challangeProgress = 0.0f;
    ActivityType activityType = ActivityType::Card;
    std::vector<std::shared_ptr<GameLevel>> gameLevelInfos;

    static constexpr auto fields() {
        return std::tuple{jsonField("chipID", &ActivityCardChipData::chipID),
                          jsonField("finishCount", &ActivityCardChipData::finishCount),
                          jsonField("challangeProgress", &ActivityCardChipData::challangeProgress),
                          jsonField("activityType", &ActivityCardChipData::activityType),
                          jsonField("gameLevelInfos", &ActivityCardChipData::gameLevelInfos)};
    }

    /// Level index 0..2 of the piece.
    std::shared_ptr<GameLevel> GetGameLevel(int index) const;
    /// The level to play next; a complete piece logs an error and gives level 0.
    std::shared_ptr<GameLevel> GetNowGameLevel() const;
    /// Counts a won level; returns the new count.
    int AddFinishCount() { return ++finishCount; }
    bool GetIsCardChipCompleted() const { return finishCount == 3; }
    /// finishCount / 3, also stored in challangeProgress.
    float GetChallageProgress();
    int GetCardChipID() const { return chipID; }
};

/// One postcard: locked or not, completed or not, and its pieces. Plain saved data; main thread.
class ActivityCardData {
public:
    /// An empty postcard; the save reader fills it.
    ActivityCardData() = default;
    /// A new locked, unfinished postcard without pieces.
    explicit ActivityCardData(int id) : cardID(id) {}

    int cardID = 0;
    bool isLock = true;
    bool isFinish = false;
    std::string finishTime;
    ActivityType activityType = ActivityType::Card;
    std::vector<std::shared_ptr<ActivityCardChipData>> cardChipInfos;

    static constexpr auto fields() {
        return std::tuple{jsonField("cardID", &ActivityCardData::cardID),
                          jsonField("isLock", &ActivityCardData::isLock),
                          jsonField("isFinish", &ActivityCardData::isFinish),
                          jsonField("finishTime", &ActivityCardData::finishTime),
                          jsonField("activityType", &ActivityCardData::activityType),
                          jsonField("cardChipInfos", &ActivityCardData::cardChipInfos)};
    }

    /// Grows the pieces to at least count, then gives the progress of pieces 0..count-1.
    std::vector<float> GetActivityProgress(int count);
    /// True when there are pieces and every one is complete.
    bool IsFinishAll() const;
    /// Index of the first incomplete piece; -1 when all are complete or there are none.
    int GetFirstUnFInsih() const;
    /// The piece at index; none when there is no such piece.
    std::shared_ptr<ActivityCardChipData> GetCardChipLevel(int index) const;
};

} // namespace VantyrGame
