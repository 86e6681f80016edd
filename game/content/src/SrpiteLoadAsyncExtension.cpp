/*
 * Puts named sprites on images, either asynchronously through a shared cache or by waiting for the
 * load. The asynchronous path answers from the cache when it can and otherwise fills it on
 * completion. The synchronous path neither reads nor fills that cache; it keeps one shared handle
 * for its latest load.
 */
#include "game/content/SrpiteLoadAsyncExtension.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace VantyrGame {
namespace {

std::map<std::string, std::shared_ptr<engine::Sprite>>& dic_UseSprites() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    return sprites;
}

AssetHandle& _asyncOperationHandle() {
    static AssetHandle handle;
    return handle;
}

// Gives the image only if its component still exists and is alive. The cast relies on the weak
// reference having been taken from an Image.
engine::Image* aliveImage(const std::weak_ptr<engine::Component>& weak) {
    const auto held = weak.lock();
    return held && held->alive() ? static_cast<engine::Image*>(held.get()) : nullptr;
}

} // namespace

void SrpiteLoadAsyncExtension::LoadSpriteAsync(engine::Image* img, const std::string& spriteName,
                                               OnSprite oncomplete) {
    auto& cache = dic_UseSprites();
    // On a cache hit the callback runs before this function returns; otherwise it runs when the
    // load completes. Callers must cope with both orders.
    if (const auto it = cache.find(spriteName); it != cache.end() && it->second) {
        if (img) {
            img->setSprite(it->second);
        }
        if (oncomplete) {
            oncomplete(it->second);
        }
        return;
    }
    // The image may be destroyed during the load, so the completion handler keeps a weak reference
    // rather than the pointer.
    std::weak_ptr<engine::Component> target = img ? img->weakSelf() : std::weak_ptr<engine::Component>();
    const bool hadImage = img != nullptr;
    AssetHandle handle = AssetLoader::LoadAssetAsync(spriteName, engine::AssetType::Sprite);
    handle.onCompleted([target, hadImage, spriteName, oncomplete](const AssetHandle& done) {
        // On failure the image keeps its present sprite, nothing is cached and oncomplete is not
        // called.
        if (!done.succeeded() || !done.result()->sprite) {
            return;
        }
        const auto& sprite = done.result()->sprite;
        if (hadImage) {
            if (engine::Image* image = aliveImage(target)) {
                image->setSprite(sprite);
            }
        }
        // Cached even if the image has gone meanwhile, so the next request for this name is
        // answered at once.
        dic_UseSprites()[spriteName] = sprite;
        if (oncomplete) {
            oncomplete(sprite);
        }
    });
}

void SrpiteLoadAsyncExtension::LoadActivitySpriteAsync(engine::Image* image, const std::string& spriteName,
                                                       OnSprite oncomplete) {
    LoadSpriteAsync(image, spriteName, std::move(oncomplete));
}

void SrpiteLoadAsyncExtension::LoadSpriteSync(engine::Image* image, const std::string& spriteName) {
    AssetHandle& held = _asyncOperationHandle();
    // One handle serves all synchronous loads, so each call releases the one held for the call
    // before, whichever image that was for.
    if (held.valid()) {
        held.release();
    }
    held = AssetHandle();
    auto& assets = engine::AssetSystem::instance();
    held = assets.load(spriteName, engine::AssetType::Sprite);
    assets.wait(held);
    if (image) {
        // Unlike the asynchronous path, a failed load here clears the image's sprite.
        image->setSprite(held.succeeded() ? held.result()->sprite : nullptr);
    }
}

const std::map<std::string, std::shared_ptr<engine::Sprite>>& SrpiteLoadAsyncExtension::useSprites() {
    return dic_UseSprites();
}

const AssetHandle& SrpiteLoadAsyncExtension::syncHandle() {
    return _asyncOperationHandle();
}

} // namespace VantyrGame
