#include "engine/render/ScaledCache.h"

namespace engine {
namespace {
constexpr std::uint64_t kIdleFrames = 30;
}

ScaledCache::~ScaledCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
        }
    }
}

SDL_Texture* ScaledCache::makeCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                   std::shared_ptr<const TexelLayout>* layout) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) {
        return nullptr;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);

    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The pixels as they are: the tint and blending apply when the copy is drawn.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &src, nullptr);
    // Read once, so plain blits of the copy can go straight to the canvas.
    SDL_Surface* pixels =
        layout ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (pixels) {
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                 pixels->pitch) == 0) {
            *layout = texelLayout(pixels);
        }
        SDL_FreeSurface(pixels);
    }
    SDL_SetRenderTarget(renderer_, previous);

    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    return copy;
}

ScaledCache::Copy ScaledCache::get(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                   bool blended) {
    if (!texture || width <= 0 || height <= 0) {
        return {};
    }
    auto [it, added] = entries_.try_emplace(Key{texture, src.x, src.y, src.w, src.h, width, height});
    Entry& entry = it->second;
    if (added) {
        entry.lastUsed = frame_;
        return {};
    }
    bool steady = entry.lastUsed + 1 >= frame_;
    entry.lastUsed = frame_;
    if (!entry.copy && steady) {
        entry.copy = makeCopy(texture, src, width, height, blended ? &entry.layout : nullptr);
    }
    return Copy{entry.copy, entry.copy ? entry.layout.get() : nullptr};
}

void ScaledCache::forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCache::endFrame(std::uint64_t frame) {
    frame_ = frame;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
