#pragma once

#include "game/content/AssetLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace VantyrGame {

/// Puts sprites named in the configuration onto images, keeping every sprite loaded
/// asynchronously by name for the life of the process. Static; main thread.
class SrpiteLoadAsyncExtension {
public:
    using OnSprite = std::function<void(const std::shared_ptr<engine::Sprite>&)>;

    /// Sets the sprite on `img` (when given and still alive) and calls `oncomplete` (when
    /// given): at once for a sprite already loaded, else when its load succeeds; a failed load
    /// changes nothing and calls nothing.
    static void LoadSpriteAsync(engine::Image* img, const std::string& spriteName, OnSprite oncomplete);
    /// The same as LoadSpriteAsync.
    static void LoadActivitySpriteAsync(engine::Image* image, const std::string& spriteName,
                                        OnSprite oncomplete);
    /// Releases the previous synchronous load, loads the sprite blocking the main thread and sets
    /// it on `image` (no sprite when the load failed).
    static void LoadSpriteSync(engine::Image* image, const std::string& spriteName);

    /// The sprites loaded asynchronously, by name.
    static const std::map<std::string, std::shared_ptr<engine::Sprite>>& useSprites();
    /// The operation of the last synchronous load (invalid before the first).
    static const AssetHandle& syncHandle();
};

} // namespace VantyrGame
