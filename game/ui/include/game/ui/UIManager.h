#pragma once

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/core/MonoSingleton.h"
#include "game/ui/Path.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowLayer.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

class MainWindow;
class SettingWindow;
class SecondaryConfirmationWindow;
class SureConfirmationWindow;
class ConfirmWindow;
class WithoutNetworkWindow;

/// The window manager: the behaviour "UIManager" on the game scene's root. It makes each window
/// once from its named template, under the container of the window's layer, wakes it once and
/// hands the same window out on every later request, brought to the front of its layer. It
/// never opens or destroys a window; windows die with the scene. It also owns the white flash.
/// Scene-wide singleton; main thread only.
///
/// Scene layout: descendants "Layer0".."Layer3" (the layer containers) and "img_ShakeEffect"
/// (the flash image); the template field "uesObjects" lists the window template names loaded
/// when the manager wakes.
class UIManager : public MonoSingleton<UIManager> {
public:
    /// The full-screen flash image.
    engine::ComponentRef<engine::Image> shakeEffect;
    /// The layer containers, indexed by WindowLayer.
    std::array<engine::NodeRef, WindowLayerCount> windowLayers;
    /// The window templates; one is found by its name.
    std::vector<std::shared_ptr<const engine::Template>> uesObjects;

    engine::ComponentRef<MainWindow> _mainWindow;
    engine::ComponentRef<SettingWindow> _settingWindow;
    engine::ComponentRef<SecondaryConfirmationWindow> _secondaryConfirmationWindow;
    engine::ComponentRef<SureConfirmationWindow> _sureConfirmationWindow;
    engine::ComponentRef<ConfirmWindow> _confirmWindow;
    engine::ComponentRef<WithoutNetworkWindow> _withoutNetworkWindow;

    /// The white flash: opaque white at once, fading to alpha 0 over `shakeTime` seconds after
    /// `stayTime` seconds; it never catches touches. A new flash starts again from white.
    void ShakeEffect(float stayTime, float shakeTime);

    /// The first template of `uesObjects` named `findName`; none (logged) when there is none.
    std::shared_ptr<const engine::Template> GetWindowTemplate(std::string_view findName) const;

    /// Puts a new window's root under the container of its layer, stretched over it.
    void SetWindowLayer(engine::Node& rect, const WindowBase& window);

    // One accessor per window: created on first request, brought to the front on each;
    // none when its template or its window component is missing (logged).
    MainWindow* GetMainWindow();
    SettingWindow* GetSettingWindow();
    SecondaryConfirmationWindow* GetSecondaryConfirmationWindow();
    SureConfirmationWindow* GetSureConfirmeWindow();
    ConfirmWindow* GetConfirmWindow();
    WithoutNetworkWindow* GetWithoutNetworkWindow();

    /// The shared steps of every accessor (W must be complete where this is used): creates the
    /// window of class W from `templateName` when `cached` holds none, wakes it once, and moves
    /// it to the last place of its layer. An accessor of a window outside this folder is one line
    /// in that window's own source over this.
    template <class W> W* GetOrCreateWindow(engine::ComponentRef<W>& cached, std::string_view templateName);

    /// Reads "uesObjects" (template names).
    void deserialize(const nlohmann::json& fields) override;

protected:
    /// Registers the singleton, finds the layers and the flash image, loads the templates and
    /// fires the start-of-scene flash.
    void awake() override;

private:
    /// A live copy of the named template as a scene root; none (logged) without a template.
    engine::Node* CopyWindowTemplate(std::string_view templateName);
    /// Logs and destroys a copy whose top node lacks the expected window class.
    static void DiscardWrongClass(engine::Node& copy, std::string_view templateName,
                                  std::string_view windowClass);
    /// Runs the window's one-time set-up; a template lacking a child the window binds is logged
    /// (by the binding) and its copy destroyed, so no half-bound window is ever handed out.
    static bool AwakeNewWindow(WindowBase& window);
    static void BringToFront(WindowBase& window);

    std::vector<std::string> templateNames_;
};

template <class W>
W* UIManager::GetOrCreateWindow(engine::ComponentRef<W>& cached, std::string_view templateName) {
    if (!cached) {
        engine::Node* copy = CopyWindowTemplate(templateName);
        if (copy == nullptr) {
            return nullptr;
        }
        W* window = copy->get<W>();
        if (window == nullptr) {
            DiscardWrongClass(*copy, templateName, engine::shortTypeName(typeid(W)));
            return nullptr;
        }
        SetWindowLayer(*copy, *window);
        if (!AwakeNewWindow(*window)) {
            return nullptr;
        }
        cached.reset(window);
    }
    BringToFront(*cached);
    return cached.get();
}

} // namespace VantyrGame
