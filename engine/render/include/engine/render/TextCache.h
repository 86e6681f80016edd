#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace engine {

/// What a rendered text looks like; equal styles share one texture.
struct TextStyle {
    std::string font = "body";
    int pixelSize = 40;
    Rgba color;
    std::optional<Rgba> outline; ///< a 2 px outline in this colour
    int wrapWidth = 0;           ///< wrap at this width in px; 0 breaks only at newlines
    int align = 0;               ///< lines of a wrapped text: 0 left, 1 centre, 2 right
};

/// The text drawn in a style as SDL_ttf renders it (ARGB, outline included), owned by the
/// caller; none when the font is missing or rendering fails. Main thread only.
SDL_Surface* renderTextSurface(FontLibrary& fonts, const std::string& text, const TextStyle& style);

/// Rendered text textures for one renderer, keyed by text and style, dropped after a
/// while unused and kept within a byte budget (a counter that changes every frame makes a
/// texture a frame): past it the least recently drawn go, never one this frame or the last
/// drew. Owns its textures; main thread only.
class TextCache {
public:
    /// A game screen's texts take a few MB; counters running for seconds stay inside this.
    static constexpr std::size_t kDefaultBudget = 16u << 20;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of a UTF-8 text in a style; empty for an empty text or when rendering fails.
    const CachedTexture& get(const std::string& text, const TextStyle& style);

    /// Frees textures not drawn for `maxIdleFrames` frames.
    void endFrame(std::uint64_t frame, std::uint64_t maxIdleFrames = 300);

    /// Frees, at the next `endFrame`, the textures not drawn in the frame it ends.
    void releaseUndrawn() { releaseAtEnd_ = true; }

    std::size_t size() const { return entries_.size(); }
    /// The bytes the textures and their texels take now.
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

    /// The scaled copies to drop when a texture goes (none: nothing to tell).
    void setScaledCache(ScaledCache* scaled) { scaled_ = scaled; }

private:
    struct Key {
        std::string text;
        std::string font;
        int pixelSize;
        std::uint32_t color;
        std::uint32_t outline;
        bool hasOutline;
        int wrapWidth;
        int align;
        auto tied() const {
            return std::tie(text, font, pixelSize, color, outline, hasOutline, wrapWidth, align);
        }
        bool operator<(const Key& other) const { return tied() < other.tied(); }
    };
    struct Entry {
        CachedTexture texture;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    void release(SDL_Texture* texture);
    void drop(std::map<Key, Entry>::iterator it);
    void keepWithinBudget();

    SDL_Renderer* renderer_;
    ScaledCache* scaled_ = nullptr;
    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    bool releaseAtEnd_ = false;
};

} // namespace engine
