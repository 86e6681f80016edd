#pragma once

#include "game/config/LevelCFG.h"
#include "game/core/JsonConversion.h"
#include "game/data/GameLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace VantyrGame {

/// One calendar day of the daily challenge: its level and how many of its three turns are won.
/// Plain saved data; main thread.
class OneDayGameLevelInMonth {
public:
    /// An empty day; the save reader fills it.
    OneDayGameLevelInMonth();
    /// A new day with its own daily level of the same id.
    explicit OneDayGameLevelInMonth(const std::string& levelId);

    std::string levelID;
    std::shared_ptr<GameLevel> nowGameLevel;
    int finishCount = 0;
    float challangeProgress = 0.0f;

    static constexpr auto fields() {
        return std::tuple{jsonField("levelID", &OneDayGameLevelInMonth::levelID),
                          jsonField("nowGameLevel", &OneDayGameLevelInMonth::nowGameLevel),
                          jsonField("finishCount", &OneDayGameLevelInMonth::finishCount),
                          jsonField("challangeProgress", &OneDayGameLevelInMonth::challangeProgress)};
    }

    const std::shared_ptr<GameLevel>& GetNowDayGameLevel() const { return nowGameLevel; }
    int GetDayFinishCount() const { return finishCount; }
    const std::string& GetLevelID() const { return levelID; }
    /// All three turns won.
    bool GetDayIsFinish() const { return finishCount == 3; }
    /// Counts a won turn; returns the new count.
    int AddFinishCount() { return ++finishCount; }
    /// finishCount / 3, also stored in challangeProgress.
    float GetChallangeProgress();
};

/// One calendar month of the daily challenge with a record per day. Plain saved data; main thread.
class GameMouthLevel {
public:
    GameMouthLevel() = default;
    GameMouthLevel(std::string _yearMouth, std::vector<std::shared_ptr<OneDayGameLevelInMonth>> datas);

    std::string yearMouth;
    std::vector<std::shared_ptr<OneDayGameLevelInMonth>> mouthLevelData;

    static constexpr auto fields() {
        return std::tuple{jsonField("yearMouth", &GameMouthLevel::yearMouth),
                          jsonField("mouthLevelData", &GameMouthLevel::mouthLevelData)};
    }

    /// The number of finished days.
    int GetMouthFinishCount() const;
    /// Each day's progress in day order.
    std::vector<float> GetGameLevelProgress();
};

/// The main run's current level and every daily month the player has looked at.
/// Plain saved data; main thread.
class GameDataAsset {
public:
    GameDataAsset();

    std::vector<std::shared_ptr<GameMouthLevel>> mouthLevelData;
    std::shared_ptr<GameLevel> normalGameLevel;

    static constexpr auto fields() {
        return std::tuple{jsonField("mouthLevelData", &GameDataAsset::mouthLevelData),
                          jsonField("normalGameLevel", &GameDataAsset::normalGameLevel)};
    }

    const std::shared_ptr<GameLevel>& GetNormalLevelData() const { return normalGameLevel; }
    /// Replaces the main level by a new one with that id.
    void SetNormalLevelData(const std::string& str);
    /// Keeps the current main level playable with this table: an id the table lacks (a
    /// damaged save, a table that shrank) becomes the table's highest main level, with a
    /// warning, the rest of the record kept. The level right after the highest stays: it means
    /// every level was played. A table without main levels changes nothing.
    void FitNormalLevelTo(const LevelCFGDataAsset& levels);
    /// The month of year ("2024") and mouth ("03"), made with a record per day on first request.
    std::shared_ptr<GameMouthLevel> GetGameMouth(const std::string& year, const std::string& mouth);
    /// Each day's progress of that month.
    std::vector<float> GetLevelProgressInfo(int year, int mouth);
    /// Finished days of that month.
    int GetMouthDailyFinishCount(int year, int mouth);
    /// The day of a daily level id "yyyyMMdd"; none when its month has no such day.
    std::shared_ptr<OneDayGameLevelInMonth> GetDailyLevelData(const std::string& levelID);

    /// The month key's two-digit month text ("03" for 3).
    static std::string MouthText(int mouth);
};

} // namespace VantyrGame
