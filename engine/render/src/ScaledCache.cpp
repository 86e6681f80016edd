#include "engine/render/ScaledCache.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint64_t kIdleFrames = 30;
// A part is looked at for being of one colour only while reading it back costs little: the
// parts stretched far (dimming veils, the middles of nine-sliced panels) are small.
constexpr int kFlatProbeTexels = 256 * 256;

std::size_t texelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
}

// A new target texture of `width` x `height` holding what `draw` puts there from `texture`'s
// texels as they are (untinted, unblended: tint and blending apply when the copy is drawn),
// its pixels read into `pixels` when given; `texture`'s settings and the renderer's target
// are left as they were. None when the renderer cannot make the copy (or read it back).
template <class Draw>
SDL_Texture* renderCopy(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                        std::vector<std::uint32_t>* pixels, Draw draw) {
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
    // Read once, straight into the layout's texels, so plain blits of the copy can go
    // straight to the canvas.
    bool read = true;
    if (pixels) {
        pixels->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                                    width * static_cast<int>(sizeof(std::uint32_t))) == 0;
    }
    SDL_SetRenderTarget(renderer, previous);

    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    if (!read) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

ScaledCache::~ScaledCache() {
    for (auto& [key, entry] : entries_) {
        drop(entry);
    }
    for (auto& [key, entry] : fans_) {
        drop(entry);
    }
}

void ScaledCache::drop(Entry& entry) {
    if (entry.copy) {
        SDL_DestroyTexture(entry.copy);
        entry.copy = nullptr;
    }
    entry.layout.reset();
    bytes_ -= entry.bytes;
    entry.bytes = 0;
}

bool ScaledCache::steady(Entry& entry, bool added) {
    const bool steady = !added && entry.lastUsed + 1 >= frame_;
    entry.lastUsed = frame_;
    return steady;
}

bool ScaledCache::makeRoom(std::size_t bytes) {
    if (bytes_ + bytes <= budget_) {
        return true;
    }
    // Only copies neither this frame nor the last drew may go: a steady screen past the budget
    // then draws its extra parts without copies rather than making some anew every frame.
    std::vector<Entry*> idle;
    std::size_t freeable = 0;
    auto consider = [&](Entry& entry) {
        if (entry.bytes > 0 && entry.lastUsed + 1 < frame_) {
            idle.push_back(&entry);
            freeable += entry.bytes;
        }
    };
    for (auto& [key, entry] : entries_) {
        consider(entry);
    }
    for (auto& [key, entry] : fans_) {
        consider(entry);
    }
    if (bytes_ + bytes > budget_ + freeable) {
        return false;
    }
    std::sort(idle.begin(), idle.end(),
              [](const Entry* a, const Entry* b) { return a->lastUsed < b->lastUsed; });
    for (Entry* entry : idle) {
        if (bytes_ + bytes <= budget_) {
            break;
        }
        drop(*entry);
    }
    return true;
}

void ScaledCache::probe(Entry& entry, SDL_Texture* texture, const SDL_Rect& src) {
    // Once per part. Nearest sampling of one colour gives that colour at any size; linear
    // sampling is left to SDL.
    if (entry.probed) {
        return;
    }
    entry.probed = true;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (src.w <= 0 || src.h <= 0 || src.w * src.h > kFlatProbeTexels ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest) {
        return;
    }
    std::vector<std::uint32_t> pixels;
    SDL_Texture* part = renderCopy(renderer_, texture, src.w, src.h, &pixels,
                                   [&] { SDL_RenderCopy(renderer_, texture, &src, nullptr); });
    if (!part) {
        return;
    }
    SDL_DestroyTexture(part);
    entry.flat =
        std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
    entry.texel = pixels.front();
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
    if (!steady(entry, added)) {
        return {};
    }
    // A fan is always blended straight into the canvas: its texels are all it keeps.
    if (!entry.layout && makeRoom(texelBytes(width, height))) {
        std::vector<std::uint32_t> pixels;
        SDL_Texture* target = renderCopy(renderer_, texture, width, height, &pixels, [&] {
            std::vector<int> indices;
            for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
                indices.insert(indices.end(), {0, i, i + 1});
            }
            SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        });
        if (target) {
            SDL_DestroyTexture(target);
            entry.layout = texelLayout(std::move(pixels), width, height);
            entry.bytes = entry.layout ? entry.layout->bytes() : 0;
            bytes_ += entry.bytes;
        }
    }
    return entry.layout ? Copy{nullptr, entry.layout.get()} : Copy{};
}

ScaledCache::Copy ScaledCache::get(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                   Use use) {
    if (!texture || width <= 0 || height <= 0) {
        return {};
    }
    auto [it, added] = entries_.try_emplace(Key{texture, src.x, src.y, src.w, src.h, width, height});
    Entry& entry = it->second;
    if (!steady(entry, added)) {
        return {};
    }
    auto scaled = [&](std::vector<std::uint32_t>* pixels) {
        return renderCopy(renderer_, texture, width, height, pixels,
                          [&] { SDL_RenderCopy(renderer_, texture, &src, nullptr); });
    };
    if (use == Use::Texels && !entry.layout) {
        probe(entry, texture, src);
        std::shared_ptr<const TexelLayout> layout;
        if (entry.flat) {
            if (makeRoom(static_cast<std::size_t>(width) * sizeof(std::uint32_t))) {
                layout = flatLayout(entry.texel, width, height);
            }
        } else if (makeRoom(texelBytes(width, height))) {
            std::vector<std::uint32_t> pixels;
            if (SDL_Texture* target = scaled(&pixels)) {
                SDL_DestroyTexture(target);
                layout = texelLayout(std::move(pixels), width, height);
            }
        }
        if (layout) {
            entry.layout = std::move(layout);
            entry.bytes += entry.layout->bytes();
            bytes_ += entry.layout->bytes();
        }
    }
    if (use == Use::Texture && !entry.copy && makeRoom(texelBytes(width, height))) {
        entry.copy = scaled(nullptr);
        if (entry.copy) {
            entry.bytes += texelBytes(width, height);
            bytes_ += texelBytes(width, height);
        }
    }
    if (use == Use::Texels) {
        return entry.layout ? Copy{nullptr, entry.layout.get()} : Copy{};
    }
    return entry.copy ? Copy{entry.copy, nullptr} : Copy{};
}

void ScaledCache::forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fans_.begin(); it != fans_.end();) {
        if (it->first.first == texture) {
            drop(it->second);
            it = fans_.erase(it);
        } else {
            ++it;
        }
    }
}

template <class Map> void ScaledCache::dropBefore(Map& map, std::uint64_t keepFrom) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.lastUsed < keepFrom) {
            drop(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCache::endFrame(std::uint64_t frame) {
    // The frame just ended drew the copies used at the count before it; after a window closed,
    // those are all that stay.
    const std::uint64_t keepFrom = releaseAtEnd_ ? frame_ : (frame > kIdleFrames ? frame - kIdleFrames : 0);
    frame_ = frame;
    releaseAtEnd_ = false;
    dropBefore(entries_, keepFrom);
    dropBefore(fans_, keepFrom);
}

} // namespace engine
