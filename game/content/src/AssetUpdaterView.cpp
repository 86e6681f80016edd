/*
 * Turns the checker's progress events into a bar and a text. Creation finds the widgets,
 * subscribes and hides the node; the first OnUpdate with a value other than -1 shows it again. The
 * subscription captures this, so it is removed on destruction if the checker still lives.
 */
#include "game/content/AssetUpdaterView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/AssetChecker.h"

namespace VantyrGame {

void AssetUpdaterView::setChecker(AssetChecker* checker) {
    _assetChecker = checker ? checker->weakSelf() : std::weak_ptr<engine::Component>();
}

AssetChecker* AssetUpdaterView::checker() const {
    const auto held = _assetChecker.lock();
    return held && held->alive() ? static_cast<AssetChecker*>(held.get()) : nullptr;
}

void AssetUpdaterView::awake() {
    // Either child may be absent; its pointer then stays null and OnUpdate skips it.
    if (engine::Node* bar = node().findDescendant("img_Process")) {
        _img_Process = bar->get<engine::Image>();
    }
    if (engine::Node* text = node().findDescendant("tex_Process")) {
        _tex_Process = text->get<engine::Text>();
    }
    if (!checker()) {
        setChecker(node().scene().findComponent<AssetChecker>());
    }
    // A checker set beforehand is listened to as well: otherwise such a view would never move.
    if (AssetChecker* target = checker()) {
        subscription_ = target->OnAssetProcessUpdate.add(
            [this](float process, const std::string& info) { OnUpdate(process, info); });
    }
    // The flag must match the node's active state, since OnUpdate activates the node only while it
    // is false.
    _isShowed = false;
    node().setActive(false);
}

void AssetUpdaterView::start() {
    OnUpdate(0.0f, "");
}

void AssetUpdaterView::OnUpdate(float _process, const std::string& _info) {
    // Exact comparison works because -1 is exactly representable as a float; -0.5 would be passed
    // on as progress.
    if (_process == -1.0f) {
        node().setActive(false);
        _isShowed = false;
        return;
    }
    if (!_isShowed) {
        _isShowed = true;
        node().setActive(true);
    }
    if (_tex_Process) {
        _tex_Process->setText(_info);
    }
    if (_img_Process) {
        _img_Process->setFillAmount(_process);
    }
}

void AssetUpdaterView::onDestroy() {
    // Ids start at 1, so 0 means no subscription was made.
    if (AssetChecker* target = checker(); target && subscription_ != 0) {
        target->OnAssetProcessUpdate.remove(subscription_);
        subscription_ = 0;
    }
}

} // namespace VantyrGame
