#pragma once

#include "engine/net/AsyncOperation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace VantyrGame {

/// Scene changes. A scene is a built-in template named after it (its root becomes the scene's
/// first root); changing scenes destroys every root not marked to survive scene loads and
/// makes the new one. Stateless; main thread.
class SceneTranslation {
public:
    using SceneHandle = engine::AsyncOperation<std::shared_ptr<const engine::Template>>;

    /// Replaces the active scene's content by the named scene at once; logs "加载场景失败"
    /// (and keeps the current scene) on any failure.
    static void LoadScene(const std::string& sceneName);

    /// Loads the named scene without activating it; the handle fails (logged) when the scene
    /// does not exist.
    static SceneHandle LoadSceneAsync(const std::string& sceneName);
    /// Replaces the active scene's content by a loaded scene; gives the new scene's root.
    /// Throws std::logic_error when no scene is active.
    static engine::Node& ActivateScene(const engine::Template& scene);
};

} // namespace VantyrGame
