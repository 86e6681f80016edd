/*
 * Hands out the game's windows by getter, made from named templates and kept in members so that
 * later calls find the same one. The template names come from the scene data, and awake turns them
 * into templates and binds the layer nodes that windows are parented to, so both must happen
 * before a getter is used. Smaller steps copy a template, place the copy in its layer, wake it,
 * and destroy it when it turns out unusable. A getter can give null. The manager also owns a white
 * full-screen flash, played once at awake.
 */
#include "game/ui/UIManager.h"

#include "engine/scene/Bind.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/core/ExtensionTool.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/WithoutNetworkWindow.h"

#include <nlohmann/json.hpp>

namespace VantyrGame {

void UIManager::deserialize(const nlohmann::json& fields) {
    MonoSingleton<UIManager>::deserialize(fields);
    // A missing field gives an empty list instead of an error; each later template lookup then
    // fails with a log entry.
    templateNames_ = fields.value("uesObjects", std::vector<std::string>{});
}

void UIManager::awake() {
    MonoSingleton<UIManager>::awake();
    for (int i = 0; i < WindowLayerCount; ++i) {
        // Index and node name go together: Layer0 is slot 0, and a window's layer value indexes
        // this array directly.
        windowLayers[static_cast<std::size_t>(i)] =
            &engine::bindChild<engine::Node>(node(), "Layer" + std::to_string(i));
    }
    auto& flash = engine::bindChild<engine::Image>(node(), "img_ShakeEffect");
    // The flash lies over everything; it must never swallow the taps meant for the game.
    flash.setRaycastTarget(false);
    shakeEffect.reset(&flash);
    for (const auto& name : templateNames_) {
        // A name unknown to the library is skipped without a word here. It comes to light only
        // when GetWindowTemplate is asked for it.
        if (auto tmpl = engine::TemplateLibrary::shared().find(name)) {
            uesObjects.push_back(std::move(tmpl));
        }
    }
    // Full white for 0.35 s, then a fade of 0.15 s, so the screen is clear after half a second.
    ShakeEffect(0.35f, 0.15f);
}

void UIManager::ShakeEffect(float stayTime, float shakeTime) {
    engine::Image* image = shakeEffect.get();
    if (image == nullptr) {
        return;
    }
    TesselTool::Utils::ExtensionTool::Show(image->node());
    image->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The sequence outlives this call and the image may be destroyed meanwhile, so the lambdas
    // hold a checked reference and not the raw pointer.
    engine::ComponentRef<engine::Image> target(image);
    engine::Sequence fade;
    // Inserting the fade at stayTime is what holds the white: nothing changes the alpha before
    // then, and afterwards it runs from its current value to 0.
    fade.insert(stayTime, engine::tweenFloat([target] { return target ? target->color().a : 0.0f; },
                                             [target](const float& a) {
                                                 if (target) {
                                                     TesselTool::Utils::ExtensionTool::SetAlpha(*target, a);
                                                 }
                                             },
                                             0.0f, shakeTime));
    // Ties the sequence to the life of the image's node.
    fade.setOwner(image->node().lifetimeToken());
    fade.play();
}

std::shared_ptr<const engine::Template> UIManager::GetWindowTemplate(std::string_view findName) const {
    // The first match wins, so a second template of the same name is never returned.
    for (const auto& tmpl : uesObjects) {
        if (tmpl && tmpl->name() == findName) {
            return tmpl;
        }
    }
    // The message says that no matching prefab was found and gives the name asked for.
    engine::log::error("找不到对应的Prefab,PrefabName:" + std::string(findName));
    return nullptr;
}

void UIManager::SetWindowLayer(engine::Node& rect, const WindowBase& window) {
    // The index is not checked here; it relies on WindowBase::deserialize refusing layers out of
    // range.
    engine::Node* container = windowLayers[static_cast<std::size_t>(window.layer)].get();
    rect.setParent(container, false);
    // Anchors in opposite corners with zero offsets stretch the window over its whole layer,
    // whatever size, scale or position the template gave it.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.setLocalScale({1.0f, 1.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
}

engine::Node* UIManager::CopyWindowTemplate(std::string_view templateName) {
    auto tmpl = GetWindowTemplate(templateName);
    if (!tmpl) {
        return nullptr;
    }
    return &tmpl->instantiate(node().scene());
}

void UIManager::DiscardWrongClass(engine::Node& copy, std::string_view templateName,
                                  std::string_view windowClass) {
    engine::log::error("the template " + std::string(templateName) + " carries no " +
                       std::string(windowClass) + " on its top node");
    // Without this the unusable copy would stay in the scene.
    copy.destroy();
}

// Turns a template that lacks a node the window binds into a plain false. The window is destroyed
// by then, so the caller must drop its reference. Exceptions other than BindError pass through.
bool UIManager::AwakeNewWindow(WindowBase& window) {
    try {
        window.AwakeWindow();
        return true;
    } catch (const engine::BindError&) {
        window.node().destroy();
        return false;
    }
}

void UIManager::BringToFront(WindowBase& window) {
    // Changes the order among siblings only: the window does not leave its layer.
    window.node().setAsLastSibling();
}

MainWindow* UIManager::GetMainWindow() {
    // Read before the call below, which may fill _mainWindow. Tested afterwards it would be false
    // even on first creation, and closing without the test would shut an open main window on every
    // lookup.
    const bool created = !_mainWindow;
    MainWindow* window = GetOrCreateWindow(_mainWindow, Path::mainWindowPath);
    if (created && window != nullptr) {
        // The main window exists hidden until the game scene opens it on a tab.
        window->CloseWindow();
    }
    return window;
}

SettingWindow* UIManager::GetSettingWindow() {
    return GetOrCreateWindow(_settingWindow, Path::settingWindow);
}

SecondaryConfirmationWindow* UIManager::GetSecondaryConfirmationWindow() {
    return GetOrCreateWindow(_secondaryConfirmationWindow, Path::secondaryConfirmationWindow);
}

SureConfirmationWindow* UIManager::GetSureConfirmeWindow() {
    return GetOrCreateWindow(_sureConfirmationWindow, Path::sureConfirmationWindow);
}

ConfirmWindow* UIManager::GetConfirmWindow() {
    return GetOrCreateWindow(_confirmWindow, Path::confirmWindow);
}

WithoutNetworkWindow* UIManager::GetWithoutNetworkWindow() {
    return GetOrCreateWindow(_withoutNetworkWindow, Path::withoutNetworkWindowPath);
}

} // namespace VantyrGame
