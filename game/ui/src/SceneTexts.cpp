/*
 * Swaps the texts a scene shows for their counterparts in another table, matching by the shown
 * string because the nodes are not asked for an id. A map from old text to new is built first,
 * then the scene is walked once.
 */
#include "game/ui/SceneTexts.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <unordered_map>

namespace VantyrGame {

namespace {

// The whole key must be a number that fits an int: "12" gives 12, while "12a", an empty key or an
// overflow gives -1, which the caller skips.
int IdOf(const std::string& key) {
    int id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    return error == std::errc{} && end == key.data() + key.size() ? id : -1;
}

} // namespace

void TranslateSceneTexts(engine::Scene& scene, const StringStringDictionary& from,
                         const StringStringDictionary& to) {
    // The table is unordered: the lowest id decides for a text several ids share.
    std::unordered_map<std::string, std::pair<int, const std::string*>> translation;
    for (const auto& [key, text] : from) {
        const auto target = to.find(key);
        const int id = IdOf(key);
        if (target == to.end() || text.empty() || id < 0) {
            continue;
        }
        // Keeps pointers into the target table, which stays unchanged during the call.
        auto [it, added] = translation.try_emplace(text, id, &target->second);
        if (!added && id < it->second.first) {
            it->second = {id, &target->second};
        }
    }
    scene.visit(
        [&](engine::Node& node) {
            if (auto* text = node.get<engine::Text>()) {
                if (const auto found = translation.find(text->text()); found != translation.end()) {
                    text->setText(*found->second.second);
                }
            }
        },
        true);
}

} // namespace VantyrGame
