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
    for (auto& [key, entry] : fans_) {
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
        }
    }
}

namespace {

// Reads a target texture's pixels (the renderer's current target) into a texel layout.
std::shared_ptr<const TexelLayout> readLayout(SDL_Renderer* renderer, int width, int height) {
    std::shared_ptr<const TexelLayout> layout;
    if (SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                 pixels->pitch) == 0) {
            layout = texelLayout(pixels);
        }
        SDL_FreeSurface(pixels);
    }
    return layout;
}

// A new target texture of `width` x `height` holding what `draw` puts there from `texture`'s
// texels as they are (untinted, unblended: tint and blending apply when the copy is drawn),
// with its texel layout read back when `layout` is given; `texture`'s settings and the
// renderer's target are left as they were. None when the renderer cannot make the copy.
template <class Draw>
SDL_Texture* renderCopy(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                        std::shared_ptr<const TexelLayout>* layout, Draw draw) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) {
        return nullptr;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);

    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    draw();
    // Read once, so plain blits of the copy can go straight to the canvas.
    if (layout) {
        *layout = readLayout(renderer, width, height);
    }
    SDL_SetRenderTarget(renderer, previous);

    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    return copy;
}

} // namespace

SDL_Texture* ScaledCache::makeFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int width,
                                  int height, std::shared_ptr<const TexelLayout>* layout) {
    return renderCopy(renderer_, texture, width, height, layout, [&] {
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    });
}

ScaledCache::Copy ScaledCache::fan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int width,
                                   int height) {
    if (!texture || width <= 0 || height <= 0 || vertices.size() < 3) {
        return {};
    }
    FanKey key{texture, {}};
    for (const SDL_Vertex& v : vertices) {
        key.second.insert(key.second.end(), {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y});
    }
    key.second.insert(key.second.end(), {static_cast<float>(width), static_cast<float>(height)});
    auto [it, added] = fans_.try_emplace(std::move(key));
    Entry& entry = it->second;
    if (added) {
        entry.lastUsed = frame_;
        return {};
    }
    bool steady = entry.lastUsed + 1 >= frame_;
    entry.lastUsed = frame_;
    if (!entry.copy && steady) {
        entry.copy = makeFan(texture, vertices, width, height, &entry.layout);
    }
    return entry.layout ? Copy{entry.copy, entry.layout.get()} : Copy{};
}

SDL_Texture* ScaledCache::makeCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                   std::shared_ptr<const TexelLayout>* layout) {
    return renderCopy(renderer_, texture, width, height, layout,
                      [&] { SDL_RenderCopy(renderer_, texture, &src, nullptr); });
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
    for (auto it = fans_.begin(); it != fans_.end();) {
        if (it->first.first == texture) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
            }
            it = fans_.erase(it);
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
    for (auto it = fans_.begin(); it != fans_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
            }
            it = fans_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
