#include "game/shell/GameScene.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/TimeHelper.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindow.h"
#include "game/ui/Path.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/UIManager.h"

#include <exception>

namespace VantyrGame {

void GameScene::awake() {
    MonoSingleton<GameScene>::awake();
    if (Instance() != this) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetWindowOpener(this);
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
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        engine::log::error("GameScene: the game scene has no window manager");
        return;
    }
    if (MainWindow* main = windows->GetMainWindow()) {
        main->OpenWindow({MainUIType::Home});
    }
}

void GameScene::onDestroy() {
    GameManager* manager = GameManager::Instance();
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
        if (TimeHelper::GetUTCTimeSpanUtick() - departureTime > backStagePlayInterstatialAdvTime) {
            if (GameManager* manager = GameManager::Instance()) {
                manager->GetSDKManager().PlayInterstialAd([](bool) {}, "BackStage");
            }
        }
    } catch (const std::exception&) {
        // Coming back must never stop the game; an ad that cannot be asked for is simply skipped.
    }
}

void GameScene::ShakeEffect(float stayTime, float shakeTime) {
    if (UIManager* windows = UIManager::Instance()) {
        windows->ShakeEffect(stayTime, shakeTime);
    }
}

WindowBase* GameScene::FindGameWindow() {
    if (!gameWindow_) {
        // The play window may already have been made by its own accessor: there is one per scene.
        if (engine::Node* existing = node().scene().find(Path::gameWindowPath)) {
            gameWindow_.reset(existing->get<WindowBase>());
        }
    }
    return gameWindow_.get();
}

void GameScene::OpenGameWindow(const ObjectArray& par) {
    // The play window is found by its template name and reached through the window base, so
    // this scene does not depend on the play window's class.
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    FindGameWindow();
    if (WindowBase* window = windows->GetOrCreateWindow<WindowBase>(gameWindow_, Path::gameWindowPath)) {
        window->OpenWindow(par);
    }
}

void GameScene::CloseGameWindow() {
    if (WindowBase* window = FindGameWindow()) {
        window->CloseWindow();
    }
}

void GameScene::OpenSecondaryConfirmationWindow(const ObjectArray& par) {
    if (UIManager* windows = UIManager::Instance()) {
        if (auto* window = windows->GetSecondaryConfirmationWindow()) {
            window->OpenWindow(par);
        }
    }
}

void GameScene::OpenSureConfirmationWindow(const ObjectArray& par) {
    if (UIManager* windows = UIManager::Instance()) {
        if (auto* window = windows->GetSureConfirmeWindow()) {
            window->OpenWindow(par);
        }
    }
}

} // namespace VantyrGame
