/*
 * Makes the game scene the place where windows are opened on the game manager's behalf, and
 * decides what the player sees first. awake() registers the scene with the manager; start() opens
 * the home page if the configuration tables are in, and otherwise asks for a retry. A retry runs
 * as a task that ends either in the home page or in the same question again. Returning from the
 * background can also start a retry or ask for an ad.
 */
#include "game/shell/GameScene.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tasks.h"
#include "game/core/TimeHelper.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/play/NewGuideWindow.h"
#include "game/shell/StartupContent.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindow.h"
#include "game/ui/Path.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/WithoutNetworkWindow.h"

#include <exception>
#include <memory>
#include <string>

namespace VantyrGame {

void GameScene::awake() {
    MonoSingleton<GameScene>::awake();
    // A duplicate scene behaviour must not take over the window opener or the pause hook from the
    // first one.
    if (Instance() != this) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetWindowOpener(this);
        // The manager outlives the scene and keeps this callback, so it holds a checked reference
        // instead of a bare `this`.
        engine::ComponentRef<GameScene> self(this);
        manager->onApplicationPause = [self](bool paused) {
            if (self) {
                self->OnApplicationPause(paused);
            }
        };
    }
}

void GameScene::start() {
    if (Instance() != this) {
        return;
    }
    if (UIManager::Instance() == nullptr) {
        engine::log::error("GameScene: the game scene has no window manager");
        return;
    }
    GameManager* manager = GameManager::Instance();
    // Without a game manager the test is skipped and the home page is opened anyway.
    if (manager != nullptr && !manager->GetCFGManager().HasAllTables()) {
        engine::log::warning("GameScene: the start-up content is missing; the player is asked to retry");
        AskForRetry();
        return;
    }
    OpenHome();
}

// Reached from start() and, after missing content, from RetryRoutine. The home page is opened
// before the tutorial is started.
void GameScene::OpenHome() {
    if (UIManager* windows = UIManager::Instance()) {
        if (MainWindow* main = windows->GetMainWindow()) {
            main->Open({.page = MainUIType::Home});
        }
    }
    // A new player is taken through the tutorial first; winning it clears the switch.
    GameManager* manager = GameManager::Instance();
    auto guide =
        manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<NewGuideDataAsset>() : nullptr;
    // `guide` can only be set when `manager` is not null, which is why the manager is used below
    // without another test.
    if (guide && guide->isShowNewGuide) {
        StartNewGuide(false, 0, false);
        manager->GetSDKManager().LogClickEventWithPage("setting", "content", "tutorial");
    }
}

void GameScene::AskForRetry() {
    UIManager* windows = UIManager::Instance();
    WithoutNetworkWindow* window = windows != nullptr ? windows->GetWithoutNetworkWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    engine::ComponentRef<GameScene> self(this);
    // A catalog that arrived whole and was refused is refused content, not a missing network.
    const engine::FailureKind failure = LastStartupFailure();
    const ContentProblem problem =
        failure == engine::FailureKind::Damaged ? ContentProblem::Refused : ContentProblemOf(failure);
    window->Open({.problem = problem, .onOK = [self] {
                      if (self) {
                          self->RetryStartup();
                      }
                  }});
}

void GameScene::RetryStartup() {
    // The window's confirmation and a return to the foreground can both ask for a retry; the flag
    // lets only one run at a time.
    if (retrying_) {
        return;
    }
    retrying_ = true;
    engine::Tasks::start(RetryRoutine(), node().lifetimeToken());
}

engine::Task GameScene::RetryRoutine() {
    // Made outside the try block because it is read after it. An exception is only logged, and
    // `ready` then decides between the home page and another question.
    auto load = std::make_shared<StartupContentLoad>();
    try {
        co_await LoadStartupContent(load);
    } catch (const std::exception& e) {
        engine::log::error("GameScene: loading the start-up content again failed: " + std::string(e.what()));
    }
    // Must be cleared before AskForRetry, or the player's next confirmation would be turned away
    // by RetryStartup.
    retrying_ = false;
    if (!load->ready) {
        engine::log::warning("GameScene: the start-up content is still missing after a retry");
        AskForRetry();
        co_return;
    }
    engine::log::info("GameScene: the start-up content is in; the home page opens");
    if (UIManager* windows = UIManager::Instance()) {
        if (WithoutNetworkWindow* window = windows->GetWithoutNetworkWindow(); window && window->IsOpen()) {
            window->CloseWindow();
        }
    }
    OpenHome();
    StartContentUpdate();
}

void GameScene::onDestroy() {
    GameManager* manager = GameManager::Instance();
    // Another opener may have been registered since, and its hooks must stay. Both hooks are
    // cleared together because awake() set them together.
    if (manager != nullptr && manager->WindowOpener() == this) {
        manager->SetWindowOpener(nullptr);
        manager->onApplicationPause = nullptr;
    }
    MonoSingleton<GameScene>::onDestroy();
}

void GameScene::OnApplicationPause(bool paused) {
    try {
        if (paused) {
            departureTime = TimeHelper::GetUTCTimeSpanUtick();
            return;
        }
        // While a retry is running its outcome is awaited and the window is left alone. Otherwise
        // the question is closed first, since a failed retry opens it again.
        if (GameManager* manager = GameManager::Instance();
            manager != nullptr && !manager->GetCFGManager().HasAllTables() && !retrying_) {
            // Back in the foreground is a good moment to try again: the network may be back.
            if (UIManager* windows = UIManager::Instance()) {
                if (WithoutNetworkWindow* window = windows->GetWithoutNetworkWindow();
                    window && window->IsOpen()) {
                    window->CloseWindow();
                }
            }
            RetryStartup();
        }
        // Only an absence strictly longer than the limit asks for an ad. With a departure at 1000
        // and a return at 1180 the difference is 180, so a limit of 180 gives no ad and one of 179
        // does. This is reached even when a retry has just been started above.
        if (TimeHelper::GetUTCTimeSpanUtick() - departureTime > backStagePlayInterstatialAdvTime) {
            if (GameManager* manager = GameManager::Instance()) {
                manager->GetSDKManager().PlayInterstitialAd([](bool) {}, "BackStage");
            }
        }
    } catch (const std::exception&) {
        // Coming back must never stop the game; an ad that cannot be asked for is simply skipped.
    }
}

// This method and the window methods below serve the game manager's requests. Each looks its
// target up at the time of the call and drops the request when there is none.
void GameScene::ShakeEffect(float stayTime, float shakeTime) {
    if (UIManager* windows = UIManager::Instance()) {
        windows->ShakeEffect(stayTime, shakeTime);
    }
}

void GameScene::OpenGameWindow(const Games::GameWindowOpening& opening) {
    if (Games::GameWindow* window = Games::GameWindow::Get()) {
        window->Open(opening);
    }
}

void GameScene::CloseGameWindow() {
    // Only a play window that exists has a level to end: none is made for closing.
    if (engine::Node* existing = node().scene().find(Path::gameWindowPath)) {
        if (auto* window = existing->get<Games::GameWindow>()) {
            window->CloseWindow();
        }
    }
}

// Called directly by OpenHome for a new player and by the game manager for other requests.
void GameScene::StartNewGuide(bool isCanSkip, int from, bool keepSkip) {
    if (Games::NewGuideWindow* window = Games::NewGuideWindow::Get()) {
        window->StartNewGuide(isCanSkip, from, keepSkip);
    }
}

// If no window can be had, the opening's callback is never run, so the caller must not count on an
// answer.
void GameScene::OpenSecondaryConfirmationWindow(const SecondaryConfirmationWindowOpening& opening) {
    if (UIManager* windows = UIManager::Instance()) {
        if (auto* window = windows->GetSecondaryConfirmationWindow()) {
            window->Open(opening);
        }
    }
}

void GameScene::OpenSureConfirmationWindow(const SureConfirmationWindowOpening& opening) {
    if (UIManager* windows = UIManager::Instance()) {
        if (auto* window = windows->GetSureConfirmeWindow()) {
            window->Open(opening);
        }
    }
}

} // namespace VantyrGame
