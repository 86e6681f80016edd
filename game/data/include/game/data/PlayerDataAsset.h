#pragma once

#include "game/config/GameEnums.h"
#include "game/core/JsonConversion.h"

#include <string>

namespace VantyrGame {

/// The player's counters: lives and hints, won levels per mode, the gift progress.
/// Plain saved data inside the record tree; main thread.
class PlayerDataAsset {
public:
    std::string playerName;
    int playerID = 0;
    int playerLifeCount = 0;
    int playerTipsCount = 3;
    int startGameCount = 0;
    int completedGameCount = 0;
    bool isOpenInterstialAd = false;
    int totalCompletedGameCount = 0;
    int normalCompletedGameCount = 0;
    int dailyCompletedGameCount = 0;
    int activityCompletedGameCount = 0;

    static constexpr auto fields() {
        return std::tuple{
            jsonField("playerName", &PlayerDataAsset::playerName),
            jsonField("playerID", &PlayerDataAsset::playerID),
            jsonField("playerLifeCount", &PlayerDataAsset::playerLifeCount),
            jsonField("playerTipsCount", &PlayerDataAsset::playerTipsCount),
            jsonField("startGameCount", &PlayerDataAsset::startGameCount),
            jsonField("completedGameCount", &PlayerDataAsset::completedGameCount),
            jsonField("isOpenInterstialAd", &PlayerDataAsset::isOpenInterstialAd),
            jsonField("totalCompletedGameCount", &PlayerDataAsset::totalCompletedGameCount),
            jsonField("normalCompletedGameCount", &PlayerDataAsset::normalCompletedGameCount),
            jsonField("dailyCompletedGameCount", &PlayerDataAsset::dailyCompletedGameCount),
            jsonField("activityCompletedGameCount", &PlayerDataAsset::activityCompletedGameCount)};
    }

    /// Counts a won level of the mode (the tutorial counts nothing), recomputes the total
    /// and the interstitial switch (more than 5 wins); returns the total.
    int CompletedGameCount(GameType type);
    bool GetIsOpenInterstialAd() const { return isOpenInterstialAd; }
    /// Reward type 0 adds hints; other types change nothing.
    void AddRewardsCount(int rewardType, int count);
    int GetPlayerLifeCount() const { return playerLifeCount; }
    void SetPlayerLifeCount(int count) { playerLifeCount = count; }
    /// Adds count (negative to take lives); returns the new lives.
    int ReduceLife(int count);
    int GetPlayerTipsCount() const { return playerTipsCount; }
    void SetPlayerTipsCount(int count) { playerTipsCount = count; }
    /// Adds count (negative to spend hints); returns the new hints.
    int ReduePlayerTipsCount(int count);
    int GetCompletedGameCount() const { return completedGameCount; }
    /// Adds one gift win; returns the new count.
    int AddCompletedGameCount();

    /// The gift cycle text "r/n"; a just completed cycle reads "n/n" unless isShowZero.
    std::string GetGameCountProgressTxt(bool isShowZero) const;
    /// Gift progress 0..1, with 1 for a just completed cycle (a gift earned).
    float GetNowGameCountProgress() const;
    /// Gift bar value 0..1, with 0 for a just completed cycle.
    float GetNowGameCountProgressState() const;
    /// The bar value before the last win.
    float GetLastGameCountProgress() const;
};

} // namespace VantyrGame
