/*
 * Loads built-in templates, sprites and texts by path; templates are parsed here, while the other
 * two go straight to the engine.
 */
#include "game/core/ResourceManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <filesystem>

namespace VantyrGame {

std::shared_ptr<const engine::Template> ResourceManager::loadTemplate(const std::string& path) {
    std::string relative = path;
    // A path without an extension means JSON: "pools/ring" becomes "pools/ring.json".
    if (std::filesystem::path(relative).extension().empty()) {
        relative += ".json";
    }
    auto text = engine::paths::readBuiltin(relative);
    if (!text) {
        return nullptr; // readBuiltin has said why
    }
    auto outcome = engine::Template::parse(*text, relative);
    // Parse errors are logged but do not decide the outcome; the caller gets whatever result parse
    // produced.
    for (const auto& error : outcome.errors) {
        engine::log::error(error);
    }
    return outcome.result;
}

std::shared_ptr<engine::Sprite> ResourceManager::loadSprite(const std::string& path) {
    return engine::sprites::loadBuiltin(path);
}

std::optional<std::string> ResourceManager::loadText(const std::string& path) {
    return engine::paths::readBuiltin(path);
}

} // namespace VantyrGame
