/*
 * Renders texts to textures once per text and style and keeps them between frames. A lookup stamps
 * its entry with the current frame; that stamp decides what goes when the byte budget is passed or
 * an entry has been idle too long. The byte total has to follow each insertion and drop, since
 * eviction works from it alone. Textures are given back through one routine that also clears their
 * scaled copies.
 */
#include "engine/render/TextCache.h"

#include "engine/platform/Log.h"

#include <iterator>

namespace engine {

// The scaled cache finds its copies by the texture's address, so it must forget them before the
// texture is destroyed; a later texture could get the same address and match stale copies.
void TextCache::release(SDL_Texture* texture) {
    if (scaled_) {
        scaled_->forget(texture);
    }
    SDL_DestroyTexture(texture);
}
namespace {

constexpr int kOutlinePx = 2;

std::uint32_t pack(Rgba c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

int wrappedAlign(int align) {
    return align == 1   ? TTF_WRAPPED_ALIGN_CENTER
           : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                        : TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

void TextCache::drop(std::map<Key, Entry>::iterator it) {
    if (it->second.texture.texture) {
        release(it->second.texture.texture);
    }
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

// Each pass drops the entry with the oldest stamp. At frame 10 an entry stamped 8 may go and one
// stamped 9 may not, so the total can stay above the budget.
void TextCache::keepWithinBudget() {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // What this frame or the last drew stays: a steady screen must not make its texts anew
            // each frame.
            if (it->second.lastUsed + 1 < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end()) {
            return;
        }
        drop(oldest);
    }
}

// Calls into the scaled cache when one is set, so that cache has to outlive this one.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) {
            release(entry.texture.texture);
        }
    }
}

// The caller owns the surface and must free it. When the outline cannot be made, the plain text is
// returned; null means the text itself failed.
SDL_Surface* renderTextSurface(FontLibrary& fonts, const std::string& text, const TextStyle& style) {
    TTF_Font* font = fonts.font(style.font, style.pixelSize);
    if (!font) {
        return nullptr;
    }
    // The alignment is a setting of the font object, which other texts may share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, wrappedAlign(style.align));
    auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
    SDL_Color fg{style.color.r, style.color.g, style.color.b, style.color.a};
    SDL_Surface* body = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, wrap);
    if (!body || !style.outline) {
        return body;
    }
    TTF_Font* outlined = fonts.font(style.font, style.pixelSize, kOutlinePx);
    if (!outlined) {
        return body;
    }
    TTF_SetFontWrappedAlign(outlined, wrappedAlign(style.align));
    SDL_Color oc{style.outline->r, style.outline->g, style.outline->b, style.outline->a};
    // The wrap width grows by the outline on both sides, 200 becoming 204. Zero stays zero, as it
    // means no width limit.
    SDL_Surface* outline =
        TTF_RenderUTF8_Blended_Wrapped(outlined, text.c_str(), oc, wrap ? wrap + 2 * kOutlinePx : 0);
    if (!outline) {
        return body;
    }
    SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
    SDL_Rect at{kOutlinePx, kOutlinePx, body->w, body->h};
    SDL_BlitSurface(body, nullptr, outline, &at);
    SDL_FreeSurface(body);
    return outline;
}

const CachedTexture& TextCache::get(const std::string& text, const TextStyle& style) {
    static const CachedTexture none;
    if (text.empty()) {
        return none;
    }
    // The outline flag is part of the key because a missing outline and a fully transparent black
    // one both pack to 0.
    Key key{text,
            style.font,
            style.pixelSize,
            pack(style.color),
            style.outline ? pack(*style.outline) : 0u,
            style.outline.has_value(),
            style.wrapWidth,
            style.align};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A text that fails to render is stored as well, with no texture, so it is neither tried
        // nor logged again while its entry lasts.
        Entry entry;
        if (SDL_Surface* surface = renderTextSurface(fonts_, text, style)) {
            entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.texture.width = surface->w;
            entry.texture.height = surface->h;
            if (scaled_) {
                entry.texture.layout = texelLayout(surface);
            }
            entry.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u +
                          (entry.texture.layout ? entry.texture.layout->bytes() : 0u);
            SDL_FreeSurface(surface);
            if (entry.texture.texture) {
                SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
            }
        } else {
            log::warning("cannot render the text '" + text.substr(0, 40) + "': " + TTF_GetError());
        }
        bytes_ += entry.bytes;
        // Stamped before the budget check, or the new entry could be the one evicted.
        entry.lastUsed = frame_;
        it = entries_.emplace(std::move(key), entry).first;
        keepWithinBudget();
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextCache::endFrame(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    // Kept after a release: the texts the frame just ended drew.
    if (releaseAtEnd_) {
        maxIdleFrames = 1;
        releaseAtEnd_ = false;
    }
    frame_ = frame;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Dropping erases the entry and invalidates its iterator, so the next one is taken first.
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            drop(it);
        }
        it = next;
    }
    // A frame may draw past the budget; once no longer drawn, its texts go first.
    keepWithinBudget();
}

} // namespace engine
