/*
 * Repairs a loaded record tree and answers questions about daily levels by passing them on to
 * _gameDataAsset. The repair tolerates missing branches, while the queries dereference
 * _gameDataAsset unchecked and so need it present.
 */
#include "game/data/GameAllDataAsset.h"

#include "engine/platform/Log.h"

#include <string_view>

namespace VantyrGame {
namespace {

void atLeastZero(int& count, std::string_view name) {
    if (count < 0) {
        engine::log::warning("the save holds " + std::to_string(count) + " for " + std::string(name) +
                             ", which no play gives; it is read as 0");
        count = 0;
    }
}

} // namespace

void GameAllDataAsset::ClampImpossibleValues() {
    if (_playerDataAsset) {
        PlayerDataAsset& player = *_playerDataAsset;
        atLeastZero(player.playerLifeCount, "playerLifeCount");
        atLeastZero(player.playerTipsCount, "playerTipsCount");
        atLeastZero(player.startGameCount, "startGameCount");
        atLeastZero(player.completedGameCount, "completedGameCount");
        atLeastZero(player.totalCompletedGameCount, "totalCompletedGameCount");
        atLeastZero(player.normalCompletedGameCount, "normalCompletedGameCount");
        atLeastZero(player.dailyCompletedGameCount, "dailyCompletedGameCount");
        atLeastZero(player.activityCompletedGameCount, "activityCompletedGameCount");
    }
    if (_gameDataAsset && _gameDataAsset->normalGameLevel) {
        GameLevel& level = *_gameDataAsset->normalGameLevel;
        // The rfind from position 0 tests the prefix alone. "Stage_0" has index 0 and becomes
        // "Stage_1", "Stage_12" stays, and an id without the prefix is left as it is.
        if (level.levelID.rfind("Stage_", 0) == 0 && level.GetNormalLevelIndex() < 1) {
            engine::log::warning("the saved main level \"" + level.levelID +
                                 "\" lies before the first; the player goes on at Stage_1");
            level.levelID = "Stage_1";
        }
    }
}

bool GameAllDataAsset::IsDailyGameFileComplete(const std::string& levelInfo) {
    const auto day = _gameDataAsset->GetDailyLevelData(levelInfo);
    // A day without a record counts as not finished.
    return day && day->GetDayIsFinish();
}

float GameAllDataAsset::GetDailyGameFileCompleteProgress(const std::string& levelInfo) {
    const auto day = _gameDataAsset->GetDailyLevelData(levelInfo);
    // A day without a record gives 0, the same as one not yet begun.
    return day ? day->GetChallangeProgress() : 0.0f;
}

std::vector<float> GameAllDataAsset::GetGameMouthFinishValue(int year, int mouth) {
    return _gameDataAsset->GetLevelProgressInfo(year, mouth);
}

int GameAllDataAsset::GetMouthDailyFinishCount(int year, int mouth) {
    return _gameDataAsset->GetMouthDailyFinishCount(year, mouth);
}

std::shared_ptr<GameMouthLevel> GameAllDataAsset::GetGameMouthInfo(int year, int mouth) {
    // The lookup takes texts, so the year goes in as plain decimal digits and the month in the
    // form MouthText gives.
    return _gameDataAsset->GetGameMouth(std::to_string(year), GameDataAsset::MouthText(mouth));
}

} // namespace VantyrGame
