#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "game/core/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace VantyrGame {

/// Loads assets from the built-in resource store by path (a template path may omit ".json",
/// a sprite path ".png"). Failures are logged and give none. Main thread only.
class ResourceManager : public Singleton<ResourceManager> {
public:
    /// T = engine::Template (shared, parsed), engine::Sprite (shared) or std::string (the text).
    template <class T> auto GetRes(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::Template>) {
            return loadTemplate(path);
        } else if constexpr (std::is_same_v<T, engine::Sprite>) {
            return loadSprite(path);
        } else {
            static_assert(std::is_same_v<T, std::string>, "GetRes loads templates, sprites or texts");
            return loadText(path);
        }
    }

private:
    std::shared_ptr<const engine::Template> loadTemplate(const std::string& path);
    std::shared_ptr<engine::Sprite> loadSprite(const std::string& path);
    std::optional<std::string> loadText(const std::string& path);
};

} // namespace VantyrGame
