/*
 * Answers questions about daily levels and monthly progress by passing each one on to
 * _gameDataAsset, which must be set before any call because no method here tests it.
 */
#include "game/data/GameAllDataAsset.h"

namespace VantyrGame {

bool GameAllDataAsset::IsDailyGameFileComplete(const std::string& levelInfo) {
    const auto day = _gameDataAsset->GetDailyLevelData(levelInfo);
    return day && day->GetDayIsFinish();
}

float GameAllDataAsset::GetDailyGameFileCompleteProgress(const std::string& levelInfo) {
    const auto day = _gameDataAsset->GetDailyLevelData(levelInfo);
    // A day that is not found counts as no progress, 0.0, and not as an error.
    return day ? day->GetChallangeProgress() : 0.0f;
}

std::vector<float> GameAllDataAsset::GetGameMouthFinishValue(int year, int mouth) {
    return _gameDataAsset->GetLevelProgressInfo(year, mouth);
}

int GameAllDataAsset::GetMouthDailyFinishCount(int year, int mouth) {
    return _gameDataAsset->GetMouthDailyFinishCount(year, mouth);
}

std::shared_ptr<GameMouthLevel> GameAllDataAsset::GetGameMouthInfo(int year, int mouth) {
    return _gameDataAsset->GetGameMouth(std::to_string(year), GameDataAsset::MouthText(mouth));
}

} // namespace VantyrGame
