#pragma once

#include "engine/scene/Scene.h"
#include "game/ui/UIManager.h"

#include <string_view>

namespace VantyrGame {

/// The one window of class W in the active game scene: the window another opener already made
/// is taken over, so the scene never holds two. None without a window manager. Main thread.
template <class W> W* FindOrCreateWindow(engine::ComponentRef<W>& cached, std::string_view templateName) {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return nullptr;
    }
    if (!cached) {
        if (engine::Scene* scene = engine::Scene::active()) {
            cached.reset(scene->findComponent<W>());
        }
    }
    return windows->GetOrCreateWindow(cached, templateName);
}

} // namespace VantyrGame
