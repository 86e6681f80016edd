#include "game/content/LoadResourceWindow.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tasks.h"
#include "engine/tween/Tween.h"
#include "game/content/SizeText.h"
#include "game/core/ExtensionTool.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/UIManager.h"
#include "game/ui/WithoutNetworkWindow.h"
#include "game/ui/TextService.h"
#include "game/ui/SoundService.h"

#include <exception>

namespace VantyrGame::Games {

namespace {

using TesselTool::Utils::ExtensionTool;

/// "The level could not be loaded. Please try again later.": a level key the catalog does not
/// hold one place for.
constexpr int LevelNotLoadedText = 1034;

/// The home page's music track.
constexpr int HomeMusic = 1;

// A level that cannot start ends on the home page, whose music the level had stopped.
void backToHome() {
    Navigation().CloseGameWindow();
    Sounds().PlayBGM(HomeMusic);
}

// Does nothing when the UI manager or the window is missing, so failure paths can call it and
// still go on to close their windows.
void openWithoutNetworkWindow(ContentProblem problem) {
    if (UIManager* windows = UIManager::Instance()) {
        if (auto* window = windows->GetWithoutNetworkWindow()) {
            window->Open({.problem = problem, .onOK = {}});
        }
    }
}

} // namespace

LoadResourceWindow* LoadResourceWindow::Get() {
    // The window's handle reads none once its scene is gone, so a new game scene makes its own.
    static engine::ComponentRef<LoadResourceWindow> cached;
    // Gives null when there is no UI manager, so callers must check before calling Open.
    UIManager* windows = UIManager::Instance();
    return windows != nullptr ? windows->GetOrCreateWindow(cached, Path::loadResourcesWindow) : nullptr;
}

void LoadResourceWindow::awake() {
    WindowBase::awake();
    // Fetches the node's Group, adding one if it is absent; Open and the closing fade both work on
    // its alpha, so this must run before either.
    group.reset(&node().getOrAdd<engine::Group>());
}

std::string LoadResourceWindow::GetFileSize(std::int64_t size) {
    return FormatFileSize(size);
}

LoadResourceWindowOpening LoadResourceWindowOpening::FromArray(const ObjectArray& par,
                                                               std::string_view window) {
    LoadResourceWindowOpening opening;
    OpeningReader(par, window).Read(opening.key);
    return opening;
}

void LoadResourceWindow::Open(const LoadResourceWindowOpening& opening) {
    ShowWindow();
    // The fade in CloseWindow ends at alpha 0, so a window that is opened again must be made
    // opaque first.
    group->setAlpha(1.0f);
    engine::Tasks::start(LoadRoutine(opening.key), node().lifetimeToken());
}

// Fades from the current alpha to 0 in 0.25 seconds and closes only when the fade completes, so
// the window still exists when this returns.
void LoadResourceWindow::CloseWindow() {
    // The tween callbacks run later and hold this checked reference instead of a raw pointer; each
    // tests it before touching the group.
    engine::ComponentRef<LoadResourceWindow> self(this);
    engine::Tween fade = engine::tweenFloat([self] { return self ? self->group->alpha() : 0.0f; },
                                            [self](const float& a) {
                                                if (self) {
                                                    self->group->setAlpha(a);
                                                }
                                            },
                                            0.0f, 0.25f);
    fade.setOwner(node().lifetimeToken());
    fade.onComplete([self] {
        if (self) {
            self->CloseNow();
        }
    });
    fade.play();
}

// Calls the base class version explicitly, since calling this class's own CloseWindow from the end
// of the fade would start another fade.
void LoadResourceWindow::CloseNow() {
    WindowBase::CloseWindow();
}

engine::Task LoadResourceWindow::LoadRoutine(std::string key) {
    engine::AssetSystem& assets = engine::AssetSystem::instance();
    std::vector<std::string> keys{key};

    auto locations = assets.locate(key, engine::AssetType::Template);
    co_await locations;
    const std::size_t count = locations.succeeded() ? locations.result().size() : 0;
    locations.release();
    if (count != 1) {
        engine::log::error(key);
        engine::log::error("资源传输错误!");
        if (UIManager* windows = UIManager::Instance()) {
            if (auto* confirm = windows->GetConfirmWindow()) {
                confirm->Open({.message = Texts().Get(LevelNotLoadedText)});
            }
        }
        CloseWindow();
        backToHome();
        co_return;
    }

    auto size = assets.getDownloadSize(keys);
    co_await size;
    const bool sizeKnown = size.succeeded();
    const std::int64_t bytes = sizeKnown ? size.result() : 0;
    size.release();
    if (sizeKnown && bytes <= 0) {
        engine::log::info("或者不需要下载!");
        co_await LoadLevel(std::move(keys));
        co_return;
    }
    if (sizeKnown) {
        engine::log::info("还有资源需要下载");
        engine::log::info(FormatFileSize(bytes));
        if (!assets.contentReachable()) {
            openWithoutNetworkWindow(ContentProblem::NoConnection);
            backToHome();
            CloseWindow();
            co_return;
        }
    }

    // A size that cannot be asked for is treated as a failed download: the player is told and
    // goes back, rather than waiting on a level that may never load.
    bool downloaded = false;
    engine::FailureKind failure = engine::FailureKind::Unreachable;
    if (sizeKnown) {
        // The player waits on this level: it may push out older cached content.
        auto download = assets.downloadDependencies(keys, engine::AssetSystem::Room::MakeRoom);
        co_await download;
        downloaded = download.succeeded() && download.isDone();
        failure = download.failureKind();
        if (!downloaded) {
            engine::log::error("LoadResourceWindow: " + download.error());
        }
        download.release();
    }
    if (downloaded) {
        engine::log::info("下载成功");
        co_await LoadLevel(std::move(keys));
        co_return;
    }
    FailLevel(key, ContentProblemOf(failure));
}

void LoadResourceWindow::FailLevel(const std::string& key, ContentProblem problem) {
    engine::log::error("下载失败+：key:" + key);
    const char* told = "there is no connection";
    switch (problem) {
    case ContentProblem::Damaged:
    case ContentProblem::Refused:
        told = "the content could not be loaded";
        break;
    case ContentProblem::DeviceFull:
        told = "the device is full";
        break;
    case ContentProblem::Storage:
        told = "the device cannot keep the content";
        break;
    case ContentProblem::NoConnection:
        break;
    }
    engine::log::info(std::string("LoadResourceWindow: the player is told ") + told);
    try {
        Analytics().TaskEvent("loadingSource", "content", "fail", true, {{{"name", key}}});
    } catch (const std::exception&) {
        // The report is a courtesy; the player's way back does not depend on it.
    }
    openWithoutNetworkWindow(problem);
    backToHome();
    CloseWindow();
}

engine::Task LoadResourceWindow::LoadLevel(std::vector<std::string> keys) {
    if (hanler.valid()) {
        hanler.release();
    }
    const std::string key = keys.front();
    keys.erase(keys.begin());
    hanler = engine::AssetSystem::instance().load(key, engine::AssetType::Template);
    auto load = hanler;
    co_await load;
    if (load.succeeded() && load.result()) {
        ExtensionTool::DLog(std::string("加载成功"));
        engine::Scene* scene = engine::Scene::active();
        LevelTemplateReceiver* level =
            scene != nullptr ? scene->findComponent<LevelTemplateReceiver>() : nullptr;
        if (level != nullptr && !level->StartGame(load.result())) {
            // A template that names pictures that are not there would be a blank level that can
            // be played: it is damaged content, like a picture that does not decode.
            hanler.release();
            FailLevel(key, ContentProblem::Damaged);
            co_return;
        }
        if (level == nullptr) {
            engine::log::error("LoadResourceWindow: no level object takes " + key);
        }
    } else {
        ExtensionTool::DLog(std::string("加载失败"));
        engine::log::error("LoadResourceWindow: " + load.error());
        // Content that downloaded but cannot be built (a picture that does not decode, a
        // template nested too deep) ends like a failed download: a blank level would wait for
        // ever. The asset system has dropped the unusable file, so the next try fetches it anew.
        const engine::FailureKind failure = load.failureKind();
        hanler.release();
        FailLevel(key, ContentProblemOf(failure));
        co_return;
    }
    co_await engine::seconds(0.2);
    CloseWindow();
}

} // namespace VantyrGame::Games
