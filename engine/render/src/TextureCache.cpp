#include "engine/render/TextureCache.h"

#include "engine/platform/Log.h"

namespace engine {

bool surfaceIsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format->Amask) {
        return surface != nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return false;
    }
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) {
            SDL_DestroyTexture(entry.texture.texture);
        }
    }
}

const CachedTexture& TextureCache::get(const std::shared_ptr<const void>& owner, std::uint64_t version,
                                       SDL_Surface* surface) {
    static const CachedTexture none;
    if (!owner || !surface) {
        return none;
    }
    auto [it, added] = entries_.try_emplace(owner.get());
    Entry& entry = it->second;
    // The same address may now belong to a new picture once the old one died.
    bool stale = !added && (entry.version != version || entry.owner.expired() || entry.owner.lock() != owner);
    if (stale && entry.texture.texture) {
        SDL_DestroyTexture(entry.texture.texture);
        entry.texture = {};
    }
    if (added || stale) {
        entry.owner = owner;
        entry.version = version;
        entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!entry.texture.texture) {
            log::warning(std::string("cannot make a texture: ") + SDL_GetError());
        }
        entry.texture.width = surface->w;
        entry.texture.height = surface->h;
        entry.texture.opaque = surfaceIsOpaque(surface);
    }
    entry.lastUsed = frame_;
    return entry.texture;
}

void TextureCache::endFrame(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    frame_ = frame;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.owner.expired() || frame_ - e.lastUsed > maxIdleFrames) {
            if (e.texture.texture) {
                SDL_DestroyTexture(e.texture.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
