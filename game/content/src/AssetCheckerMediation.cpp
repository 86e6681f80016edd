/*
 * Ties five events of one AssetChecker to handlers on this component. The two restart handlers
 * call back into the checker, which closes a retry loop: a failed check leads to OnStartCheck,
 * which raises the start event and so sets the label again. The checker is held weakly, and each
 * use looks it up anew because it may be destroyed first.
 */
#include "game/content/AssetCheckerMediation.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tasks.h"
#include "game/content/AssetChecker.h"

#include <SDL.h>

namespace VantyrGame {
namespace {

engine::Task waitOneFrame() {
    co_await engine::nextFrame();
}

} // namespace

void AssetCheckerMediation::setChecker(AssetChecker* checker) {
    _assetChecker = checker ? checker->weakSelf() : std::weak_ptr<engine::Component>();
}

// Being lockable is not enough: a component still held in memory but no longer alive counts as
// none. The cast holds because setChecker, the one writer of the pointer, accepts only an
// AssetChecker.
AssetChecker* AssetCheckerMediation::checker() const {
    const auto held = _assetChecker.lock();
    return held && held->alive() ? static_cast<AssetChecker*>(held.get()) : nullptr;
}

void AssetCheckerMediation::QuitGame() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Only queues the event; the application ends when the frame loop handles it.
    SDL_PushEvent(&quit);
}

void AssetCheckerMediation::start() {
    if (!checker()) {
        setChecker(node().scene().findComponent<AssetChecker>());
    }
    AssetChecker* target = checker();
    if (!target) {
        return;
    }
    // Each event numbers its subscribers separately from 1, so all five ids may be equal; an id is
    // meaningful only with the event at its index. The handlers capture this, so onDestroy has to
    // remove them.
    subscriptions_[0] = target->OnAssetCheckStart.add([this] { OnCheckStart(); });
    subscriptions_[1] =
        target->OnAssetCheckCompleted.add([this](const std::string& text) { OnCheckCompleted(text); });
    subscriptions_[2] = target->OnAssetCheckReStart.add([this] { OnCheckReStart(); });
    subscriptions_[3] = target->OnAssetDownLoadCompleted.add([this] { OnEnterGame(); });
    subscriptions_[4] = target->OnAssetDownLoadReStart.add([this] { OnDownLoadReStart(); });
    subscribed_ = true;
}

void AssetCheckerMediation::onDestroy() {
    AssetChecker* target = checker();
    if (!target || !subscribed_) {
        return;
    }
    target->OnAssetCheckStart.remove(subscriptions_[0]);
    target->OnAssetCheckCompleted.remove(subscriptions_[1]);
    target->OnAssetCheckReStart.remove(subscriptions_[2]);
    target->OnAssetDownLoadCompleted.remove(subscriptions_[3]);
    target->OnAssetDownLoadReStart.remove(subscriptions_[4]);
    subscribed_ = false;
}

void AssetCheckerMediation::OnCheckStart() {
    engine::log::info("开始准备设置AssetURL");
    engine::log::info("开始设置AssetURL");
    if (AssetChecker* target = checker()) {
        // Replaces the label from the template before the check measures anything.
        target->SetAssetCheckLabel("Local");
    }
}

void AssetCheckerMediation::OnCheckCompleted(const std::string&) {}

void AssetCheckerMediation::OnCheckReStart() {
    if (AssetChecker* target = checker()) {
        target->OnStartCheck();
    }
}

void AssetCheckerMediation::OnEnterGame() {
    engine::Tasks::start(waitOneFrame(), node().lifetimeToken());
}

void AssetCheckerMediation::OnDownLoadReStart() {
    if (AssetChecker* target = checker()) {
        target->OnStartDownLoad();
    }
}

} // namespace VantyrGame
