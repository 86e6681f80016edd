#pragma once

#include "game/config/BaseCFG.h"
#include "game/config/GameEnums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// One scheduled activity (a postcard or a tower event) with its pictures and time window.
struct ActivityOpenInfoCFG {
    int activityIndex = 0;
    ActivityType activityType = ActivityType::Card;
    std::string activityBg;
    std::string activityDi;
    std::string activityIcon;
    int activityName = 0;
    int activityLastTime = 0;
    std::int64_t activityStartTime = 0;
    std::vector<int> activityContainPosCardId;
    std::vector<std::string> towerActivityItemID;

    ActivityOpenInfoCFG() = default;
    ActivityOpenInfoCFG(int index, std::string bg, std::string di, std::string icon, int nameId, int lastTime,
                        std::int64_t startTime, std::vector<int> cardIds);
    /// Takes the type by name ("Card" or "Tower"); another name logs an error and keeps Card.
    ActivityOpenInfoCFG(int index, std::string_view typeName, std::string bg, std::string icon, int nameId,
                        int lastTime, std::int64_t startTime, std::vector<int> cardIds,
                        std::vector<std::string> towerIds);
};

/// One postcard: a picture under cardLineCount x cardLineCount pieces and its completion award.
struct ActivityCardItemCFG {
    int cardId = 0;
    int cardLineCount = 0;
    std::string cardSourceNmae;
    int cardName = 0;
    std::vector<int> colorIDs;
    int awardAddUndoCount = 0;
    int awardAddTipsCount = 0;
    std::vector<int> targetScores;

    ActivityCardItemCFG() = default;
    ActivityCardItemCFG(int id, std::string sourceName, int nameId, int lineCount, std::vector<int> colors,
                        int undoCount, int tipsCount, std::vector<int> scores);
};

/// One tower node (floor) and its rewards; towerType is Clip exactly when it awards a piece.
struct ActivityTowerInfo {
    std::string towerID;
    std::string clipRewardsInfo;
    std::string normalRewardsInfo;
    std::string cardIDInfo;
    TowerItemType towerType = TowerItemType::Normal;

    ActivityTowerInfo() = default;
    ActivityTowerInfo(std::string id, std::string clipRewards, std::string normalRewards, std::string cardId);
};

/// The next activity to start and the seconds until it starts; seconds is -1 with no activity.
struct ComingActivity {
    double seconds = -1.0;
    const ActivityOpenInfoCFG* activity = nullptr;
};

/// The activity table: schedule, postcards and tower nodes. Read-only after load; returned
/// pointers stay valid while the table lives unchanged.
class ActivityCFGDataAsset : public BaseCFG {
public:
    static constexpr std::string_view TypeName = "ActivityCFGDataAsset";

    std::vector<ActivityOpenInfoCFG> activityInfo;
    std::vector<ActivityCardItemCFG> cardItems;
    std::vector<ActivityTowerInfo> towerItemInfos;

    /// The first postcard with that id; none (with an error log line) when absent.
    const ActivityCardItemCFG* GetCardCFG(int cardID) const;
    /// The first tower node with that id; none (with an error log line) when absent.
    const ActivityTowerInfo* GetTowerCFG(std::string_view id) const;
    /// targetScores[index] of that postcard; 0 with an error log line when either is missing.
    int GetTargetScore(int cardId, int index) const;
    /// The first activity in list order with start < now < start + duration; none otherwise.
    const ActivityOpenInfoCFG* GetIsHaveAtivity(std::int64_t nowTimeUtick) const;
    /// The first activity in list order with now < start, with start - now; (-1, none) otherwise.
    ComingActivity GetIsActivityCommingSoon(std::int64_t nowTimeUtick) const;
};

} // namespace VantyrGame
