#pragma once

#include "game/config/GameEnums.h"
#include "game/core/JsonConversion.h"

#include <string>

namespace VantyrGame {

/// One level's progress: a main level, a daily turn, an activity level or the tutorial.
/// Plain saved data, shared by the records that hold it; main thread.
class GameLevel {
public:
    /// An empty main level; the save reader fills it.
    GameLevel();
    /// A new level of the type, with that type's lives and difference count.
    GameLevel(std::string levelID, GameType type);

    int clickAreaID = 0;
    std::string levelStartState;
    int totalScore = 0;
    bool isShowMaxScore = false;
    float challangeProgress = 0.0f;
    std::string levelID;
    bool isNewGame = true;
    GameType gameType = GameType::NormalGame;

    static constexpr auto fields() {
        return std::tuple{jsonField("clickAreaID", &GameLevel::clickAreaID),
                          jsonField("levelStartState", &GameLevel::levelStartState),
                          jsonField("totalScore", &GameLevel::totalScore),
                          jsonField("isShowMaxScore", &GameLevel::isShowMaxScore),
                          jsonField("challangeProgress", &GameLevel::challangeProgress),
                          jsonField("levelID", &GameLevel::levelID),
                          jsonField("isNewGame", &GameLevel::isNewGame),
                          jsonField("gameType", &GameLevel::gameType)};
    }

    /// Both start the level over: not finished, new.
    void NewGame();
    void FinishGame();

    int GetClickAreaID() const { return clickAreaID; }
    const std::string& GetLevelID() const { return levelID; }
    const std::string& GetLevelStartState() const { return levelStartState; }
    int GetTotalScore() const { return totalScore; }
    /// The number after "_" in the id ("Stage_12" gives 12); 0 when there is none.
    int GetNormalLevelIndex() const;
    void SetGameType(GameType type) { gameType = type; }
    bool IsHaveDailyGameFile() const { return true; }
    bool IsHavaNormalGameFile() const { return !isNewGame; }
    bool IsGameFinish() const { return challangeProgress >= 1.0f; }
    int GetAddNumCount() const { return 0; }
    /// Marks the level won; a main level moves on to the next stage's id.
    void FinishGameChallange();
    /// Raises the progress toward the value (capped at 1); never lowers it.
    void ChangeDailyChallangeProgress(float pro);
};

} // namespace VantyrGame
