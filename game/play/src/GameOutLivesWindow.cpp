/*
 * Offers a player without lives the choice between more lives and a restart. AwakeWindow() wires
 * both buttons once, and their handlers look at gameType at the moment of the tap, so the value
 * stored by Open() decides which path they take. The tutorial is served directly, while a normal
 * game goes through an ad first and acts in the ad's callback.
 */
#include "game/play/GameOutLivesWindow.h"

#include "PlayIds.h"
#include "engine/scene/Bind.h"
#include "game/play/GameWindow.h"
#include "game/play/NewGuideWindow.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

namespace {
// The function-local static is created on first use and returned by reference, so each Get() works
// on the same cached window.
engine::ComponentRef<GameOutLivesWindow>& Cached() {
    static engine::ComponentRef<GameOutLivesWindow> window;
    return window;
}

void SetText(engine::Node& root, const char* name, const std::string& text) {
    engine::bindChild<engine::Text>(root, name).setText(text);
}
} // namespace

GameOutLivesWindow* GameOutLivesWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::gameOutLivesWindow);
}

void GameOutLivesWindow::AwakeWindow() {
    engine::Node& root = node();
    playerDataAsset = SavedRecord<PlayerDataAsset>();
    obj_GetLives = &engine::bindChild<engine::Node>(root, "obj_GetLives");
    obj_Restart = &engine::bindChild<engine::Node>(root, "obj_Restart");
    SetText(root, "txt_Title", Texts().Get(TextIds::OutOfLivesTitle));
    SetText(root, "txt_GetLives", Texts().Get(TextIds::GetLives));
    SetText(root, "txt_Restart", Texts().Get(TextIds::TryAgain));
    OnClick(*obj_GetLives, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        if (gameType == GameType::NewGuideGame) {
            // The tutorial's lives come back without an ad.
            if (NewGuideWindow* tutorial = NewGuideWindow::Get()) {
                tutorial->GetLives();
            }
            Sounds().PlayBGM(SoundIds::LevelMusic);
            CloseWindow();
            return;
        }
        // The ad ends some time after the tap, when this window may be gone. The callback
        // therefore holds a reference it can test, not a raw pointer.
        engine::ComponentRef<GameOutLivesWindow> self(this);
        Ads().RewardAd("NormalGetLives", [self](bool success) {
            // A failed or refused ad leaves the window open, so the player can still pick either
            // button.
            if (!success || !self) {
                return;
            }
            Sounds().PlayBGM(SoundIds::LevelMusic);
            if (GameWindow* game = GameWindow::Get()) {
                game->GetLives();
            }
            Analytics().ClickEvent("game_fail_main", "content", "get_more_live");
            self->CloseWindow();
        });
    });
    OnClick(*obj_Restart, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        if (gameType == GameType::NewGuideGame) {
            if (UIManager* windows = UIManager::Instance()) {
                windows->ShakeEffect(0.1f, 0.25f);
            }
            if (NewGuideWindow* tutorial = NewGuideWindow::Get()) {
                tutorial->StartNewGuide(true, 2, true);
            }
            Analytics().ClickEvent("setting", "content", "tutorial");
            CloseWindow();
            return;
        }
        // Game types other than the tutorial and the normal game get no further than the tap sound
        // here.
        if (gameType != GameType::NormalGame) {
            return;
        }
        engine::ComponentRef<GameOutLivesWindow> self(this);
        // The ad's result is ignored: the level restarts whether or not an ad was shown. Opening
        // the game does not depend on this window either; only the closing needs it to be alive.
        Ads().InterstitialAd("NormalGameRestart", [self](bool) {
            Navigation().OpenNormalGame();
            Analytics().ClickEvent("game_fail_main", "content", "restart");
            if (self) {
                self->CloseWindow();
            }
        });
    });
}

GameOutLivesWindowOpening GameOutLivesWindowOpening::FromArray(const ObjectArray& par,
                                                               std::string_view window) {
    GameOutLivesWindowOpening opening;
    OpeningReader(par, window).Read(opening.gameType);
    return opening;
}

void GameOutLivesWindow::Open(const GameOutLivesWindowOpening& opening) {
    ShowWindow();
    auto levels = SavedRecord<GameDataAsset>();
    // The level ID goes out as an empty string when there is no game record or no current normal
    // level.
    Analytics().ShowEvent(
        "game_fail_main", "window", "show",
        {{{"level", levels && levels->normalGameLevel ? levels->normalGameLevel->levelID : ""}}});
    gameType = opening.gameType;
}

} // namespace VantyrGame::Games
