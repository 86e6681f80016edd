/*
 * Makes sprites from surfaces, encoded bytes, files or nothing, and finds them by key. Files and
 * encoded bytes all pass through decode, which marks the sprite so that its destructor hands the
 * surface back to the picture decoder; other surfaces go to SDL. A key goes to the installed
 * resolver or, without one, to loadBuiltin, whose cache holds weak pointers and so keeps no sprite
 * alive.
 */
#include "engine/ui/Sprite.h"

#include "PictureDecode.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/VisualRevision.h"

#include <SDL.h>

#include <map>

namespace engine {

std::shared_ptr<Sprite> Sprite::fromSurface(SDL_Surface* surface, std::string key) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Ownership came with the call, so the source is freed whether or not the conversion
        // worked; the caller must not touch it afterwards.
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            log::error("sprite '" + key + "': cannot convert its pixels: " + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return std::shared_ptr<Sprite>(new Sprite(surface, std::move(key)));
}

std::shared_ptr<Sprite> Sprite::decode(const void* data, std::size_t size, std::string key,
                                       std::string* error) {
    SDL_Surface* surface = detail::decodePicture(data, size, error);
    if (surface == nullptr) {
        return nullptr;
    }
    // The true flag pairs this surface with freePicture in the destructor. SDL_FreeSurface alone
    // would leave a pooled pixel buffer unreleased, as SDL does not own it.
    return std::shared_ptr<Sprite>(new Sprite(surface, std::move(key), true));
}

std::shared_ptr<Sprite> Sprite::fromEncoded(const void* data, std::size_t size, std::string key) {
    std::string error;
    // The key is copied here, not moved, because the warning below still needs it.
    auto sprite = decode(data, size, key, &error);
    if (!sprite) {
        log::warning("sprite '" + key + "' cannot be decoded: " + error);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromFile(const std::filesystem::path& file, std::string key) {
    const auto bytes = paths::readFile(file);
    // This text stands when the file cannot be read, since decode is then not called; a failed
    // decode replaces it with its own reason.
    std::string error = "cannot read the file";
    auto sprite = bytes ? decode(bytes->data(), bytes->size(), key, &error) : nullptr;
    if (!sprite) {
        log::warning("sprite '" + key + "' cannot be loaded from " + file.string() + ": " + error);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::blank(int width, int height, std::string key) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        log::error("sprite '" + key + "': cannot make a " + std::to_string(width) + "x" +
                   std::to_string(height) + " surface: " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return fromSurface(surface, std::move(key));
}

void Sprite::markChanged() {
    ++version_;
    markVisualChange(); // the sprite may be drawn anywhere
}

Sprite::~Sprite() {
    if (decoded_) {
        detail::freePicture(surface_);
    } else {
        SDL_FreeSurface(surface_);
    }
}

int Sprite::width() const {
    return surface_->w;
}
int Sprite::height() const {
    return surface_->h;
}

namespace sprites {
namespace {

// A function-local static is built on first use, so a resolver can be installed even while other
// statics are still being initialised.
Resolver& installed() {
    static Resolver resolver;
    return resolver;
}

} // namespace

void setResolver(Resolver resolver) {
    installed() = std::move(resolver);
}

std::shared_ptr<Sprite> resolve(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    const Resolver& resolver = installed();
    return resolver ? resolver(key) : loadBuiltin(key);
}

std::shared_ptr<Sprite> loadBuiltin(const std::string& key) {
    // Shared while in use, so a hundred markers do not decode the same picture a hundred times.
    static std::map<std::string, std::weak_ptr<Sprite>> loaded;
    // An entry whose sprite has died fails to lock and falls through to a fresh load, which
    // overwrites it below.
    if (auto found = loaded.find(key); found != loaded.end()) {
        if (auto sprite = found->second.lock()) {
            return sprite;
        }
    }
    std::string relative = key;
    // "ui/icon_play" becomes "ui/icon_play.png", while "a.jpg" stays as it is. The cache uses the
    // key as given, so "a" and "a.png" load separately.
    if (std::filesystem::path(relative).extension().empty()) {
        relative += ".png";
    }
    if (!paths::isSafeRelativePath(relative)) {
        log::warning("sprite key '" + key + "' is no plain relative path; not loaded");
        return nullptr;
    }
    const auto file = paths::builtinFolder() / relative;
    // With an error code the check reports trouble as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::warning("sprite '" + key + "' not found in the built-in resources (" + file.string() + ")");
        return nullptr;
    }
    auto sprite = Sprite::fromFile(file, key);
    // Failures are not remembered: the next request for the key looks at the disk again and logs
    // again.
    if (sprite) {
        loaded[key] = sprite;
    }
    return sprite;
}

} // namespace sprites
} // namespace engine
