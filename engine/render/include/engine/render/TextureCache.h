#pragma once

#include "engine/render/ScaledCache.h"
#include "engine/render/TexelLayout.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

/// A texture made from a picture, with what drawing needs to know about it.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false; ///< no texel below full alpha
    /// Where it is opaque, clear or in between, for the software canvas; none: unknown.
    std::shared_ptr<const TexelLayout> layout;
};

/// Textures of sprite pictures for one renderer, made on first draw and kept while the
/// picture lives and is drawn now and then, within a byte budget checked as each frame ends
/// (the least recently drawn go first, never one that frame drew). Owns its textures; main
/// thread only.
class TextureCache {
public:
    /// Well above what a screen draws: the budget bounds what lingers undrawn.
    static constexpr std::size_t kDefaultBudget = 48u << 20;

    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `surface`, keyed by `owner` (the picture's shared owner) and
    /// `version` (bumped when its pixels change); a new version replaces the old texture.
    /// Gives an empty result when SDL cannot make the texture.
    const CachedTexture& get(const std::shared_ptr<const void>& owner, std::uint64_t version,
                             SDL_Surface* surface);

    /// The software canvas blends tinted copies several times slower than plain ones: once
    /// a picture was drawn with the same tint in two frames running, this gives a texture
    /// with the tint multiplied into its pixels (draw it untinted); until then none.
    const CachedTexture* tinted(const std::shared_ptr<const void>& owner, std::uint64_t version,
                                SDL_Surface* surface, std::uint32_t tint);

    /// Frees textures whose picture is gone or that were not drawn for `maxIdleFrames` frames,
    /// then the least recently drawn past the budget.
    void endFrame(std::uint64_t frame, std::uint64_t maxIdleFrames = 600);

    /// Frees, at the next `endFrame`, the textures not drawn in the frame it ends.
    void releaseUndrawn() { releaseAtEnd_ = true; }

    std::size_t size() const { return entries_.size(); }
    std::size_t tintedSize() const { return tinted_.size(); }
    /// The bytes the textures and their texels took as the last frame ended.
    std::size_t bytes() const { return bytes_; }

    /// The scaled copies to drop when a texture goes (none: nothing to tell).
    void setScaledCache(ScaledCache* scaled) { scaled_ = scaled; }

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        CachedTexture texture;
    };
    struct TintKey {
        const void* owner;
        std::uint32_t tint;
        bool operator==(const TintKey&) const = default;
    };
    struct TintHash {
        std::size_t operator()(const TintKey& k) const {
            return std::hash<const void*>()(k.owner) ^ (std::hash<std::uint32_t>()(k.tint) * 31);
        }
    };
    void release(SDL_Texture* texture);
    void keepWithinBudget();

    SDL_Renderer* renderer_;
    ScaledCache* scaled_ = nullptr;
    std::unordered_map<const void*, Entry> entries_;
    std::unordered_map<TintKey, Entry, TintHash> tinted_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    bool releaseAtEnd_ = false;
};

} // namespace engine
