/*
 * Drives the loading screen: it fetches the start-up content, then loads the game scene and shows
 * that load's progress on a bar. start() launches EnterGame, which waits for the content and calls
 * StartGameSceneLoad; update() polls the handle stored there and hands the finished template to
 * ActivateGameScene. Nothing moves on the bar until _startProcess is set, so the content load
 * itself is not shown.
 */
#include "game/shell/App.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tasks.h"
#include "engine/tween/Tweens.h"
#include "game/content/SizeText.h"
#include "game/core/ExtensionTool.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameScene.h"
#include "game/shell/StartupContent.h"
#include "game/ui/NavigationService.h"

#include <exception>

namespace VantyrGame {

namespace {

constexpr const char* kGameSceneName = "Game";

SDKManager* sdk() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? &manager->GetSDKManager() : nullptr;
}

} // namespace

void App::awake() {
    iconImg.reset(&engine::bindChild<engine::Image>(node(), "img_Logo"));
    img_Progress.reset(&engine::bindChild<engine::Image>(node(), "img_Progress"));
    img_Progress->setFillAmount(0.0f);

    engine::Node& logo = iconImg->node();
    if (engine::Node* parent = logo.parent()) {
        TesselTool::Utils::ExtensionTool::Show(*parent);
    }
    engine::NodeRef target(&logo);
    // Both lambdas hold a checked node reference instead of a plain pointer, because the logo can
    // be destroyed while the tween still exists. The getter's fallback is the same 0.8 that is
    // passed to the tween below.
    seq.append(engine::tweenFloat([target] { return target ? target->localScale().x : 0.8f; },
                                  [target](const float& s) {
                                      if (target) {
                                          target->setLocalScale({s, s});
                                      }
                                  },
                                  0.8f, 0.5f));
    seq.setOwner(node().lifetimeToken());
    seq.play();
}

void App::start() {
    if (SDKManager* manager = sdk()) {
        manager->LogPageViewBeginEventWithPage();
    }
    engine::Tasks::start(EnterGame(), node().lifetimeToken());
}

void App::onDestroy() {
    seq.kill();
}

engine::Task App::EnterGame() {
    std::string failure;
    try {
        auto load = std::make_shared<StartupContentLoad>();
        // The outcome in `load` is not read here: the game scene is loaded even when tables are
        // missing, and GameScene::start then asks the player to retry.
        co_await LoadStartupContent(load);
        StartGameSceneLoad();
        if (SDKManager* analytics = sdk()) {
            analytics->LogShowEventWithPage("LoadResSource", "content", "right");
        }
        StartContentUpdate();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        engine::log::error("初始化资源数据模块出错！Exception：" + failure);
        if (SDKManager* analytics = sdk()) {
            analytics->LogShowEventWithPage("LoadResSource", "content", "error");
        }
        StartGameSceneLoad();
    }
}

void App::StartGameSceneLoad() {
    _sceneLoadHandle = SceneTranslation::LoadSceneAsync(kGameSceneName);
    _startProcess = true;
}

void App::update(float) {
    if (!_startProcess || !_sceneLoadHandle.valid()) {
        return;
    }
    _toProcess = _sceneLoadHandle.percentComplete();
    // The bar only moves forward, and an update that moves it does nothing else. With 0.4, 0.9 and
    // 1.0 reported on three updates, the completion test is first reached on the fourth, after the
    // full bar has been set.
    if (_toProcess > _showProcess) {
        _showProcess = _toProcess;
        if (img_Progress) {
            img_Progress->setFillAmount(_showProcess);
        }
        return;
    }
    if (!_sceneLoadHandle.isDone()) {
        return;
    }
    // Cleared before the result is used, so one load is activated or logged once instead of on
    // every following update.
    _startProcess = false;
    if (_sceneLoadHandle.succeeded()) {
        // Activation replaces this scene (and this behaviour with it), so it runs as a task of
        // its own in the next frame rather than inside this update.
        engine::Tasks::start(ActivateGameScene(_sceneLoadHandle.result()));
    } else {
        engine::log::error("the game scene cannot be loaded: " + _sceneLoadHandle.error());
    }
}

// Touches no member of App, since activation destroys it; the shared pointer keeps the template
// alive in the coroutine across the wait.
engine::Task App::ActivateGameScene(std::shared_ptr<const engine::Template> scene) {
    co_await engine::nextFrame();
    engine::Node& root = SceneTranslation::ActivateScene(*scene);
    // The loading scene's pictures are not drawn again: their copies go after the next frame.
    Navigation().ReleaseUndrawnPictures();
    root.getOrAdd<GameScene>();
    engine::log::info("场景加载结束！");
}

void App::DelectData() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetDataManager().DeleteAll();
    }
}

std::string App::GetFileSize(std::int64_t size) {
    return FormatFileSize(size);
}

} // namespace VantyrGame
