#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

class Scene;

/// The live scene as data: a list with one object per node, depth-first in draw order,
/// inactive ones too, with `path`, `name`, `active` (effective), `rect` ([x, y, width,
/// height] canvas px, the axis-aligned bounds), `alpha` (effective: the groups' alphas
/// times the node's image or text colour alpha), and `text` / `sprite` where the node has them.
nlohmann::ordered_json dumpScene(const Scene& scene);

/// Writes `dumpScene` as indented JSON, creating missing folders; false (logged) on failure.
bool writeSceneDump(const Scene& scene, const std::filesystem::path& file);

} // namespace engine
