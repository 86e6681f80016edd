#pragma once

#include "engine/scene/Scene.h"
#include "game/ui/UIManager.h"

#include <string_view>
#include <typeinfo>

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
            // Only a window of exactly this class: the tutorial window is a play window too, but
            // never the one the play window's openers mean.
            W* found = nullptr;
            scene->visit(
                [&found](engine::Node& node) {
                    for (const auto& component : node.components()) {
                        const engine::Component& candidate = *component;
                        if (found == nullptr && candidate.alive() && typeid(candidate) == typeid(W)) {
                            found = static_cast<W*>(component.get());
                        }
                    }
                },
                true);
            cached.reset(found);
        }
    }
    return windows->GetOrCreateWindow(cached, templateName);
}

} // namespace VantyrGame
