/*
 * Changes scenes by looking up a template by name and building it in the active scene after
 * unloading that scene. LoadScene does both steps and logs a failure instead of throwing.
 * LoadSceneAsync does just the lookup and returns a handle that is already finished, so nothing
 * changes until ActivateScene is called.
 */
#include "game/core/SceneTranslation.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

#include <exception>
#include <stdexcept>

namespace VantyrGame {

void SceneTranslation::LoadScene(const std::string& sceneName) {
    try {
        auto scene = engine::TemplateLibrary::shared().find(sceneName);
        if (!scene) {
            throw std::runtime_error("no scene named " + sceneName);
        }
        ActivateScene(*scene);
    } catch (const std::exception& e) {
        engine::log::error(std::string("加载场景失败") + " " + e.what());
    }
}

SceneTranslation::SceneHandle SceneTranslation::LoadSceneAsync(const std::string& sceneName) {
    auto scene = engine::TemplateLibrary::shared().find(sceneName);
    if (!scene) {
        return SceneHandle::finished(false, std::nullopt, "no scene named " + sceneName);
    }
    return SceneHandle::finished(true, std::move(scene));
}

engine::Node& SceneTranslation::ActivateScene(const engine::Template& scene) {
    engine::Scene* active = engine::Scene::active();
    if (active == nullptr) {
        throw std::logic_error("a scene change needs an active scene");
    }
    // The old content goes first, so an instantiate that throws does not bring it back.
    active->unload();
    return scene.instantiate(*active);
}

} // namespace VantyrGame
