/*
 * Describes the live scene as a JSON array, one object per visited node, and writes it to a file.
 * The ordered JSON type keeps keys in the order they are added, which keeps dumps easy to compare.
 */
#include "engine/app/SceneDump.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <fstream>

namespace engine {

nlohmann::ordered_json dumpScene(const Scene& scene) {
    auto list = nlohmann::ordered_json::array();
    scene.visit(
        [&](Node& node) {
            nlohmann::ordered_json entry;
            entry["path"] = node.path();
            entry["name"] = node.name();
            entry["active"] = node.activeInHierarchy();
            Rect r = node.worldRect();
            entry["rect"] = {r.x, r.y, r.width, r.height};
            float alpha = ui::groupAlpha(node);
            const Image* image = node.get<Image>();
            const Text* text = node.get<Text>();
            // An enabled image takes precedence over a text on the same node, and disabled ones do
            // not count. A group alpha of 0.5 with a colour alpha of 0.5 gives 0.25.
            if (image && image->enabled()) {
                alpha *= image->color().a;
            } else if (text && text->enabled()) {
                alpha *= text->color().a;
            }
            entry["alpha"] = alpha;
            if (text) {
                entry["text"] = text->text();
            }
            if (image) {
                std::string key = image->spriteKey();
                // The image's own key comes first, then that of its sprite; with neither, the
                // entry has no \"sprite\" field.
                if (key.empty() && image->sprite()) {
                    key = image->sprite()->key();
                }
                if (!key.empty()) {
                    entry["sprite"] = key;
                }
            }
            list.push_back(std::move(entry));
        },
        true);
    return list;
}

bool writeSceneDump(const Scene& scene, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not examined: if the folder is missing, opening the file fails and is
        // reported below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        out << dumpScene(scene).dump(2) << "\n";
    }
    if (!out) {
        log::error("cannot write the scene dump " + file.string());
        return false;
    }
    log::info("scene dump written: " + file.string());
    return true;
}

} // namespace engine
