#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Task.h"
#include "game/core/MonoSingleton.h"
#include "game/shell/GameManager.h"

#include <cstdint>

namespace VantyrGame {

/// The game scene's own start and its return-from-background rule: opens the main window on
/// its home page, serves as the game manager's window opener while the scene lives, and asks
/// for an interstitial when the player comes back after more than 30 s away. When the start-up
/// could not get both configuration tables (a first start with the content server failing),
/// the home page could show no text and start no level: the no-network window opens instead,
/// and its OK (or the return from the background) loads the start-up content again until the
/// home page can open. A behaviour on the "Game" scene's root, beside the window manager;
/// main thread only.
class GameScene : public MonoSingleton<GameScene>, public GameWindowOpener {
public:
    static constexpr std::int64_t backStagePlayInterstatialAdvTime = 30;
    /// UTC seconds since 1970-01-01 when the app last went to the background.
    std::int64_t departureTime = 0;

    /// Going (true): remembers the time. Coming back (false): after more than 30 s requests the
    /// interstitial "BackStage". Never throws.
    void OnApplicationPause(bool paused);

    /// Loads the start-up content again unless a load is under way; on success opens the home
    /// page and starts the content update, else the no-network window again.
    void RetryStartup();

    void ShakeEffect(float stayTime, float shakeTime) override;
    void OpenGameWindow(const Games::GameWindowOpening& opening) override;
    void CloseGameWindow() override;
    void StartNewGuide(bool isCanSkip, int from, bool keepSkip) override;
    void OpenSecondaryConfirmationWindow(const SecondaryConfirmationWindowOpening& opening) override;
    void OpenSureConfirmationWindow(const SureConfirmationWindowOpening& opening) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void OpenHome();
    void AskForRetry();
    engine::Task RetryRoutine();

    bool retrying_ = false;
};

} // namespace VantyrGame
