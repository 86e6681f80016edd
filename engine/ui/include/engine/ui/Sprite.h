#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

/// Shared RGBA pixel data that images draw: an SDL surface in SDL_PIXELFORMAT_ARGB8888, owned
/// by the sprite. Renderers cache textures by (sprite pointer, version). Main thread.
class Sprite {
public:
    /// Takes ownership of `surface`, converting it to ARGB8888 when needed; nullptr on failure.
    static std::shared_ptr<Sprite> fromSurface(SDL_Surface* surface, std::string key);
    /// Decodes a PNG or JPEG held in memory straight into ARGB8888; nullptr with `error` set
    /// when the bytes are no such picture. Any thread (no renderer involved).
    static std::shared_ptr<Sprite> decode(const void* data, std::size_t size, std::string key,
                                          std::string* error);
    /// As `decode`, but a picture that does not decode is a log line.
    static std::shared_ptr<Sprite> fromEncoded(const void* data, std::size_t size, std::string key);
    /// Loads an image file; nullptr after a log line when it is missing or damaged.
    static std::shared_ptr<Sprite> fromFile(const std::filesystem::path& file, std::string key);
    /// A blank (transparent) sprite of that size; for code-drawn pictures.
    static std::shared_ptr<Sprite> blank(int width, int height, std::string key);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    const std::string& key() const { return key_; }
    /// Changes whenever the pixels change; bump it after writing into the surface (which also
    /// counts a visual change: engine/scene/VisualRevision.h).
    std::uint64_t version() const { return version_; }
    void markChanged();

private:
    Sprite(SDL_Surface* surface, std::string key, bool decoded = false)
        : surface_(surface), key_(std::move(key)), decoded_(decoded) {}

    SDL_Surface* surface_;
    std::string key_;
    bool decoded_; ///< made by the picture decoder, whose pixel buffers go back to its pool
    std::uint64_t version_ = 1;
};

/// Turns sprite keys into sprites. Process-wide; main thread.
namespace sprites {

using Resolver = std::function<std::shared_ptr<Sprite>(const std::string& key)>;

/// Installs the resolver images use (the game's: content pack, then built-in resources).
/// An empty function restores the default.
void setResolver(Resolver resolver);
/// The sprite of the key through the installed resolver; nullptr when it cannot be found.
std::shared_ptr<Sprite> resolve(const std::string& key);
/// The default: "<builtinFolder>/<key>" (".png" appended when the key has no extension),
/// loaded once and shared while in use; logs a warning and gives nullptr when missing.
std::shared_ptr<Sprite> loadBuiltin(const std::string& key);

} // namespace sprites
} // namespace engine
