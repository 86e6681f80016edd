/*
 * Plays one level of the main run inside a play window. Start takes the player's saved level,
 * gives the window its target score and lives, and begins the level; wrong taps then go to the
 * window's life count, and play ends in OnOutOfLives or OnCompleted. The mode keeps no state of
 * its own and works on the window's, so Start must have succeeded before ShowLevelInfo, which
 * reads the level unchecked.
 */
#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "game/play/DifferenceResourcesLoader.h"
#include "game/play/GameOutLivesWindow.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/LevelRewards.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"

namespace VantyrGame::Games {

namespace {

// The main run: the player's current numbered level with its start lives; a win opens the win
// window, the last life lost the out-of-lives window.
class NormalMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::NormalGame; }
    PlayLimit Limit() const override { return PlayLimit::Lives; }
    std::string AnalyticsPage() const override { return "game_main"; }

    bool Start(const GameWindowOpening&) override {
        auto levels = SavedRecord<GameDataAsset>();
        // A missing save record and a record without a level both end as null here, so the one
        // check below covers both and fails the start.
        window_.nowGameLevel = levels ? levels->normalGameLevel : nullptr;
        if (!window_.nowGameLevel) {
            engine::log::error("GameWindow: the player has no main level");
            return false;
        }
        const std::string& levelID = window_.nowGameLevel->levelID;
        Analytics().ShowEvent(AnalyticsPage(), "window", "show", {{{"level", levelID}}});
        window_.targetScore = window_.nowGameLevel->totalScore;
        window_.SetLives(GameWindow::StartLivesOf(*window_.nowGameLevel));
        DifferenceResourcesLoader::LoadNormalStageResource(levelID);
        window_.StartGame(levelID);
        return true;
    }

    bool ShowLevelInfo() override {
        // The name shows the level's index, not its ID: index 12 gives "Level 12".
        window_.UpdateLevelName(FormatText(Texts().Get(TextIds::LevelName),
                                           {std::to_string(window_.nowGameLevel->GetNormalLevelIndex())}));
        return true;
    }

    void OnWrongTap() override { window_.LifeValueChange(-1); }

    void OnOutOfLives() override {
        Sounds().StopBGM();
        Sounds().Play(SoundIds::LevelLost);
        if (GameOutLivesWindow* lost = GameOutLivesWindow::Get()) {
            lost->Open({.gameType = GameType::NormalGame});
        }
    }

    void OnCompleted() override {
        // Without a player record the count and the gift are skipped, but the win is still handed
        // over. The count goes up first, so the gift check sees the level just won.
        if (window_.playerDataAsset) {
            ++window_.playerDataAsset->completedGameCount;
            // The gift is the player's before the interstitial and the result window show it.
            GrantGiftIfEarned(*window_.playerDataAsset);
        }
        // The callback holds a checked reference, so nothing happens if the window is gone when it
        // runs.
        window_.WinThenHandOver("NormalCompleted", [self = engine::ComponentRef<GameWindow>(&window_)] {
            if (self) {
                OpenResult(*self);
            }
        });
    }

    // The home page is made ready under the play window's layer for when the win window closes.
    void AfterCompletion() override {
        UIManager* windows = UIManager::Instance();
        if (windows == nullptr) {
            return;
        }
        if (MainWindow* main = windows->GetMainWindow()) {
            main->Open({.page = MainUIType::Home});
            main->FlashWindow();
        }
    }

private:
    // Static, because the callback that calls it keeps the window and not this mode.
    static void OpenResult(GameWindow& window) {
        if (GameSettleWindow* result = GameSettleWindow::Get()) {
            result->Open({.level = window.nowGameLevel,
                          .finishPicture = window.game->GetFinishSprite(),
                          .spotLayoutCopy = engine::NodeRef(window.game->GetFinishObject()),
                          .playSeconds = window.consumingTime});
        }
        // Comes last, after the level, picture and time have been read from the window, and runs
        // even when there is no result window to open.
        window.CloseWindow();
    }
};

} // namespace

std::unique_ptr<PlayMode> MakeNormalMode(GameWindow& window) {
    return std::make_unique<NormalMode>(window);
}

} // namespace VantyrGame::Games
