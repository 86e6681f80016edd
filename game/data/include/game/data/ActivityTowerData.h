#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/GameEnums.h"
#include "game/core/JsonConversion.h"
#include "game/data/GameLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace VantyrGame {

/// One floor of a tower activity: three activity levels and its rewards. Plain saved data; main thread.
class ActivityTowerData {
public:
    /// An empty floor; the save reader fills it.
    ActivityTowerData() = default;
    /// Floor number ordor (1 for the bottom) built from its floor table entry, with its
    /// three levels "<towerID>01".."<towerID>03".
    ActivityTowerData(int ordor, const ActivityTowerInfo& floor);

    int towerOrdor = 0;
    std::string towerID;
    std::string cardID;
    std::string normalRewards;
    std::string clipRewards;
    int finishCount = 0;
    float challangeProgress = 0.0f;
    TowerItemType towerItemType = TowerItemType::Normal;
    std::vector<std::shared_ptr<GameLevel>> gameLevelInfos;

    static constexpr auto fields() {
        return std::tuple{jsonField("towerOrdor", &ActivityTowerData::towerOrdor),
                          jsonField("towerID", &ActivityTowerData::towerID),
                          jsonField("cardID", &ActivityTowerData::cardID),
                          jsonField("normalRewards", &ActivityTowerData::normalRewards),
                          jsonField("clipRewards", &ActivityTowerData::clipRewards),
                          jsonField("finishCount", &ActivityTowerData::finishCount),
                          jsonField("challangeProgress", &ActivityTowerData::challangeProgress),
                          jsonField("towerItemType", &ActivityTowerData::towerItemType),
                          jsonField("gameLevelInfos", &ActivityTowerData::gameLevelInfos)};
    }

    /// Level index 0..2 of the floor.
    std::shared_ptr<GameLevel> GetGameLevel(int index) const;
    /// The level to play next; a complete floor logs an error and gives level 0.
    std::shared_ptr<GameLevel> GetNowGameLevel() const;
    /// Counts a won level; returns the new count.
    int AddFinishCount() { return ++finishCount; }
    bool GetIsTowerCompleted() const { return finishCount == 3; }
    /// finishCount / 3, also stored in challangeProgress.
    float GetChallageProgress();
    const std::string& GetTowerID() const { return towerID; }
    TowerItemType GetTowerItemType() const { return towerItemType; }
    const std::string& GetNormalRewards() const { return normalRewards; }
    const std::string& GetClipRewards() const { return clipRewards; }
    int GetTowerOrdor() const { return towerOrdor; }
    int GetFinishCount() const { return finishCount; }
    /// The postcard table entry of cardID; none (with the table's error line) when absent.
    const ActivityCardItemCFG* GetCardClipInfo(const ActivityCFGDataAsset& table) const;
};

/// One tower activity: its floors, bottom first. Plain saved data; main thread.
class ActivityTowerDataInfo {
public:
    std::string activityID;
    int finishCount = 0;
    float finishProgress = 0.0f;
    std::vector<std::shared_ptr<ActivityTowerData>> towers;

    static constexpr auto fields() {
        return std::tuple{jsonField("activityID", &ActivityTowerDataInfo::activityID),
                          jsonField("finishCount", &ActivityTowerDataInfo::finishCount),
                          jsonField("finishProgress", &ActivityTowerDataInfo::finishProgress),
                          jsonField("towers", &ActivityTowerDataInfo::towers)};
    }

    const std::vector<std::shared_ptr<ActivityTowerData>>& GetTowersData() const { return towers; }
    /// The lowest floor not yet complete; none when every floor is.
    std::shared_ptr<ActivityTowerData> GetNowActivityTower() const;
    /// Floors from the one with that id (not counted) up to the next piece floor; -1 when none lies above.
    int GetNextClipDistance(const std::string& id) const;
    /// Piece floors strictly below the one with that id, modulo 4: its piece's place on the postcard.
    int GetNowClipCount(const std::string& id) const;
};

} // namespace VantyrGame
