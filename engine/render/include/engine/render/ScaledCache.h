#pragma once

#include "engine/render/TexelLayout.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Scaled copies of texture parts for the software canvas, where a scaled blit costs
/// many times a plain one: a part drawn at the same size in two frames running is
/// scaled once into a copy, then blitted plainly. A copy is kept as what its draw needs:
/// a texture for SDL to draw, or only its texels for draws blended straight into the
/// canvas; a part of one colour keeps a single row of texels whatever its size. The copies
/// stay within a byte budget (the least recently drawn go first; none this frame or the last
/// drew is dropped; a part that does not fit is drawn without a copy) and the ones not drawn
/// go at `releaseUndrawn`. Owns the copies; the owner of a source
/// texture calls `forget` before destroying it. Main thread only.
class ScaledCache {
public:
    /// The budget of a game's canvas: its screens keep well within it (some 25 MB); the play
    /// window with both pictures zoomed to 300 % takes about 70 MB.
    static constexpr std::size_t kDefaultBudget = 96u << 20;

    explicit ScaledCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~ScaledCache();
    ScaledCache(const ScaledCache&) = delete;
    ScaledCache& operator=(const ScaledCache&) = delete;

    /// What a draw of a copy needs.
    enum class Use : std::uint8_t {
        Texture, ///< an SDL texture (the draw goes through SDL)
        Texels,  ///< only the texel layout (the draw is blended straight into the canvas)
    };

    /// A scaled copy: its texture (none for a copy asked for its texels) and its texel
    /// layout (none when it was asked for a texture alone); both live until the copy is dropped.
    struct Copy {
        SDL_Texture* texture = nullptr;
        const TexelLayout* layout = nullptr;
    };

    /// The part `src` of `texture` scaled to `width` x `height`, with what `use` asks for,
    /// once it was asked for in the previous frame too; none before that, when it does not
    /// fit the budget or when SDL cannot make it.
    Copy get(SDL_Texture* texture, const SDL_Rect& src, int width, int height, Use use);

    /// The triangles `vertices` (a fan from the first one, in the copy's own pixels) of
    /// `texture` drawn unblended into a clear `width` x `height` copy, with its texels, once
    /// the same fan was asked for in the previous frame too; none before that, when it does
    /// not fit the budget or when SDL cannot make it. Steady partial radial fills are drawn
    /// this way: SDL's triangle path on the software canvas costs many times a plain blit.
    Copy fan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int width, int height);

    /// Drops every copy made from `texture`.
    void forget(SDL_Texture* texture);

    /// Frees copies not drawn in the last frames; `frame` is the number of frames ended.
    void endFrame(std::uint64_t frame);

    /// Frees, at the end of the frame being drawn, every copy that frame does not draw (a
    /// window closed: what it alone showed is not coming back soon).
    void releaseUndrawn() { releaseAtEnd_ = true; }

    std::size_t size() const { return entries_.size() + fans_.size(); }
    /// The bytes the copies take now, textures and texels.
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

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
        std::size_t bytes = 0;
        bool probed = false; ///< the part was looked at for being of one colour
        bool flat = false;   ///< it is: every texel is `texel`
        std::uint32_t texel = 0;
    };
    // The texture and every vertex's position and texture point: equal keys draw equal fans.
    using FanKey = std::pair<SDL_Texture*, std::vector<float>>;

    bool steady(Entry& entry, bool added);
    bool makeRoom(std::size_t bytes);
    void drop(Entry& entry);
    template <class Map> void dropBefore(Map& map, std::uint64_t keepFrom);
    void probe(Entry& entry, SDL_Texture* texture, const SDL_Rect& src);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::map<FanKey, Entry> fans_;
    std::uint64_t frame_ = 0;
    bool releaseAtEnd_ = false;
};

} // namespace engine
