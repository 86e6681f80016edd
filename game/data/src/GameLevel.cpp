/*
 * Keeps the state of one level: its id, type, score total and progress. The type picks the start
 * values, a new game sets the progress back to zero, and finishing a challenge moves a normal
 * level on to its next number.
 */
#include "game/data/GameLevel.h"

#include "SaveTextForms.h"

namespace VantyrGame {
namespace {

bool startsWithLives(GameType type) {
    return type == GameType::NormalGame || type == GameType::NewGuideGame;
}

int differenceCount(GameType type) {
    switch (type) {
    case GameType::NormalGame:
        return 12;
    case GameType::NewGuideGame:
        return 5;
    default:
        return 10;
    }
}

} // namespace

GameLevel::GameLevel() : GameLevel("", GameType::NormalGame) {}

GameLevel::GameLevel(std::string levelID_, GameType type)
    : levelStartState(startsWithLives(type) ? "3" : ""), totalScore(differenceCount(type)),
      levelID(std::move(levelID_)), gameType(type) {}

void GameLevel::NewGame() {
    isShowMaxScore = false;
    isNewGame = true;
    challangeProgress = 0.0f;
}

void GameLevel::FinishGame() {
    NewGame();
}

int GameLevel::GetNormalLevelIndex() const {
    const auto underscore = levelID.find('_');
    if (underscore == std::string::npos) {
        return 0;
    }
    // Takes the text up to a second underscore or the end: "Stage_12_a" and "Stage_12" both give
    // 12. Text that is no number gives 0.
    const std::string number =
        levelID.substr(underscore + 1, levelID.find('_', underscore + 1) - underscore - 1);
    return TextForms::parseInt(number).value_or(0);
}

void GameLevel::FinishGameChallange() {
    challangeProgress = 1.0f;
    if (gameType == GameType::NormalGame) {
        levelID = "Stage_" + std::to_string(GetNormalLevelIndex() + 1);
    }
}

void GameLevel::ChangeDailyChallangeProgress(float pro) {
    if (pro > 1.0f) {
        pro = 1.0f;
    }
    // Progress never falls here: 0.4 after 0.6 leaves 0.6.
    if (pro > challangeProgress) {
        challangeProgress = pro;
    }
}

} // namespace VantyrGame
