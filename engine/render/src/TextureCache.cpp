/*
 * Keeps textures for pictures, and a second set of copies with a tint multiplied in. Entries are
 * found by the owner's address; a weak pointer and a version tell whether that address still means
 * the same picture. A plain texture is made on first request, a tinted one once its tint has been
 * asked for again soon enough. The end of a frame advances the frame number, forgets dead and idle
 * entries and then enforces the byte budget over both sets together.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/Log.h"

namespace engine {

void TextureCache::release(SDL_Texture* texture) {
    if (scaled_) {
        scaled_->forget(texture);
    }
    SDL_DestroyTexture(texture);
}

namespace {

// True when every pixel of the surface is fully opaque.
bool surfaceIsOpaque(SDL_Surface* surface) {
    // Without an alpha channel the pixels can't be anything but opaque; a null surface is not.
    if (!surface || !surface->format->Amask) {
        return surface != nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // When the pixels can't be read the answer is false, so nothing is claimed opaque without
    // proof.
    if (!argb) {
        return false;
    }
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * argb->pitch);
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

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) {
            release(entry.texture.texture);
        }
    }
    for (auto& [key, entry] : tinted_) {
        if (entry.texture.texture) {
            release(entry.texture.texture);
        }
    }
}

namespace {

// A copy of the surface with each channel multiplied by the tint's (0xRRGGBBAA).
SDL_Surface* bakeTint(SDL_Surface* surface, std::uint32_t tint) {
    // The conversion makes a new surface, so the source keeps its pixels. The caller frees the
    // copy.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) {
        return nullptr;
    }
    const Uint32 tr = (tint >> 24) & 0xFF, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF,
                 ta = tint & 0xFF;
    // Adding 127 rounds to the nearest value: 100 by 129 gives 13027 / 255 = 51, where plain
    // division would give 50. A factor of 255 leaves a channel unchanged.
    auto scale = [](Uint32 v, Uint32 by) { return (v * by + 127) / 255; };
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            // The tint has its alpha in the lowest byte and the pixel has it in the highest, so
            // the factors are matched by channel, not by position.
            row[x] = (scale(p >> 24, ta) << 24) | (scale((p >> 16) & 0xFF, tr) << 16) |
                     (scale((p >> 8) & 0xFF, tg) << 8) | scale(p & 0xFF, tb);
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

} // namespace

const CachedTexture* TextureCache::tinted(const std::shared_ptr<const void>& owner, std::uint64_t version,
                                          SDL_Surface* surface, std::uint32_t tint) {
    if (!owner || !surface) {
        return nullptr;
    }
    auto [it, added] = tinted_.try_emplace(TintKey{owner.get(), tint});
    Entry& entry = it->second;
    // A new picture at a reused address could have the same version, so the owner itself is
    // compared too.
    bool stale = !added && (entry.version != version || entry.owner.expired() || entry.owner.lock() != owner);
    if (added || stale) {
        if (entry.texture.texture) {
            release(entry.texture.texture);
        }
        // A first sight is just noted and null returned. A tint that changes in each frame thus
        // doesn't cost a baked copy per step.
        entry = Entry{owner, version, frame_, {}};
        return nullptr;
    }
    // Must be read before the stamp is renewed. Noted in frame 10 and asked for again in frame 10
    // or 11, the tint is steady and gets baked; asked for next in frame 15, it is only stamped
    // anew.
    bool steady = entry.lastUsed + 1 >= frame_;
    entry.lastUsed = frame_;
    if (!entry.texture.texture && steady) {
        if (SDL_Surface* baked = bakeTint(surface, tint)) {
            entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, baked);
            entry.texture.width = baked->w;
            entry.texture.height = baked->h;
            // Made whether or not `scaled_` is set, unlike for the plain textures.
            entry.texture.layout = texelLayout(baked);
            SDL_FreeSurface(baked);
            if (entry.texture.texture) {
                SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    // A copy once baked is returned even after a pause. If baking failed, the next steady call
    // tries again.
    return entry.texture.texture ? &entry.texture : nullptr;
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
        release(entry.texture.texture);
        // Reset as a whole, so that no layout or opaque flag of the old picture outlives it.
        entry.texture = {};
    }
    if (added || stale) {
        entry.owner = owner;
        entry.version = version;
        // If this fails, the entry stays with a null texture and isn't tried again until the
        // picture changes or the entry is dropped.
        entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!entry.texture.texture) {
            log::warning(std::string("cannot make a texture: ") + SDL_GetError());
        }
        entry.texture.width = surface->w;
        entry.texture.height = surface->h;
        entry.texture.opaque = surfaceIsOpaque(surface);
        // An opaque picture has no clear or partial areas to tell apart, so it gets no layout.
        if (scaled_ && !entry.texture.opaque) {
            entry.texture.layout = texelLayout(surface);
        }
    }
    entry.lastUsed = frame_;
    return entry.texture;
}

void TextureCache::endFrame(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    frame_ = frame;
    // Tints under animation change every frame: forget those not drawn in the last frames.
    // After a release only what the frame just ended drew stays.
    std::uint64_t tintIdleFrames = 30;
    if (releaseAtEnd_) {
        maxIdleFrames = tintIdleFrames = 1;
        releaseAtEnd_ = false;
    }
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        Entry& e = it->second;
        // Once its owner has died, an entry goes whatever its age. For the others the age is
        // counted from the frame number set above.
        if (e.owner.expired() || frame_ - e.lastUsed > tintIdleFrames) {
            if (e.texture.texture) {
                release(e.texture.texture);
            }
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.owner.expired() || frame_ - e.lastUsed > maxIdleFrames) {
            if (e.texture.texture) {
                release(e.texture.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    keepWithinBudget();
}

void TextureCache::keepWithinBudget() {
    auto bytesOf = [](const Entry& e) {
        const CachedTexture& t = e.texture;
        // Four bytes per pixel plus the layout; an entry without a texture counts as nothing.
        return t.texture ? static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4u +
                               (t.layout ? t.layout->bytes() : 0u)
                         : 0u;
    };
    // Counted afresh on each call, so making or replacing textures between calls needs no
    // bookkeeping.
    bytes_ = 0;
    for (const auto& [key, e] : entries_) {
        bytes_ += bytesOf(e);
    }
    for (const auto& [key, e] : tinted_) {
        bytes_ += bytesOf(e);
    }
    // The frame just ended drew what was used at `frame_ - 1`: that stays, so a screen larger
    // than the budget is drawn from its textures rather than making them anew each frame.
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        auto oldestTint = tinted_.end();
        // Shared by both searches. Since it carries over, a tint is chosen only when it is older
        // than the oldest plain texture found: with stamps 5 and 3 the tint goes, with 5 and 5 the
        // plain one.
        std::uint64_t age = frame_;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // Entries without a texture are passed over, as dropping them would free no bytes and
            // the loop would gain nothing.
            if (it->second.texture.texture && it->second.lastUsed + 1 < frame_ && it->second.lastUsed < age) {
                oldest = it;
                age = it->second.lastUsed;
            }
        }
        for (auto it = tinted_.begin(); it != tinted_.end(); ++it) {
            if (it->second.texture.texture && it->second.lastUsed + 1 < frame_ && it->second.lastUsed < age) {
                oldestTint = it;
                age = it->second.lastUsed;
            }
        }
        // A tint found here is the oldest of both sets, so it is tested first.
        if (oldestTint != tinted_.end()) {
            bytes_ -= bytesOf(oldestTint->second);
            release(oldestTint->second.texture.texture);
            tinted_.erase(oldestTint);
        } else if (oldest != entries_.end()) {
            // The size is read from the entry, so it has to be subtracted before the release and
            // the erase.
            bytes_ -= bytesOf(oldest->second);
            release(oldest->second.texture.texture);
            entries_.erase(oldest);
        } else {
            // What is left was drawn in the last frame or holds no texture, so the total may stay
            // above the budget.
            return;
        }
    }
}

} // namespace engine
