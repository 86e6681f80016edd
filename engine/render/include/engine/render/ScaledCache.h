#pragma once

#include "engine/render/TexelLayout.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Scaled copies of texture parts for the software canvas, where a scaled blit costs
/// many times a plain one: a part drawn at the same size in two frames running is
/// scaled once into its own texture, then blitted plainly. Owns the copies; the owner
/// of a source texture calls `forget` before destroying it. Main thread only.
class ScaledCache {
public:
    explicit ScaledCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCache();
    ScaledCache(const ScaledCache&) = delete;
    ScaledCache& operator=(const ScaledCache&) = delete;

    /// A scaled copy and its texel layout (none when it cannot be read back); both live
    /// until the copy is dropped.
    struct Copy {
        SDL_Texture* texture = nullptr;
        const TexelLayout* layout = nullptr;
    };

    /// The part `src` of `texture` scaled to `width` x `height`, once it was asked for in
    /// the previous frame too; none before that or when SDL cannot make it. A copy made for
    /// a blended draw keeps its texels (opaque draws have no use for them).
    Copy get(SDL_Texture* texture, const SDL_Rect& src, int width, int height, bool blended = true);

    /// The triangles `vertices` (a fan from the first one, in the copy's own pixels) of
    /// `texture` drawn unblended into a clear `width` x `height` copy, with its texels, once
    /// the same fan was asked for in the previous frame too; none before that or when SDL
    /// cannot make it. Steady partial radial fills are drawn this way: SDL's triangle path
    /// on the software canvas costs many times a plain blit.
    Copy fan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int width, int height);

    /// Drops every copy made from `texture`.
    void forget(SDL_Texture* texture);

    /// Frees copies not drawn in the last frames.
    void endFrame(std::uint64_t frame);

    std::size_t size() const { return entries_.size() + fans_.size(); }

private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) {
                h = h * 1000003u ^ std::hash<int>()(v);
            }
            return h;
        }
    };
    struct Entry {
        std::uint64_t lastUsed = 0;
        SDL_Texture* copy = nullptr;
        std::shared_ptr<const TexelLayout> layout;
    };
    // The texture and every vertex's position and texture point: equal keys draw equal fans.
    using FanKey = std::pair<SDL_Texture*, std::vector<float>>;
    SDL_Texture* makeFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int width, int height,
                         std::shared_ptr<const TexelLayout>* layout);
    SDL_Texture* makeCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                          std::shared_ptr<const TexelLayout>* layout);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::map<FanKey, Entry> fans_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
