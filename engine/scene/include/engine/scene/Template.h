#pragma once

#include "engine/scene/Math.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

/// One component of a template node: its type name and its other members (the fields).
struct ComponentDesc {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
};

/// One node of a template, as written in the file (defaults filled in). Plain value.
struct NodeDesc {
    std::string name;
    bool active = true;
    std::string tag;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos{};
    Vec2 size{};
    Vec2 offsetMin{};
    Vec2 offsetMax{};
    float z = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    std::vector<ComponentDesc> components;
    std::vector<NodeDesc> children;
};

class Template;

/// The outcome of reading a template: the template, or every problem found (each naming the
/// source, the node path and the problem).
struct TemplateParse {
    std::shared_ptr<const Template> result;
    std::vector<std::string> errors;
    bool ok() const { return result != nullptr; }
};

/// A parsed, validated template (window, marker, level layout). Immutable and shareable;
/// instantiating builds a live tree. Main thread for instantiation; parsing is pure.
class Template {
public:
    /// Reads a template document. `source` names it in errors (a file path or an asset key).
    /// Every component type must be an engine component or registered in BehaviourRegistry.
    static TemplateParse parse(std::string_view text, std::string source);
    /// Reads a template file; a missing file is an error too.
    static TemplateParse load(const std::string& file);

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    const NodeDesc& root() const { return root_; }
    /// The behaviour type of a level template ("DifferenceClickArea"), or "" when absent;
    /// instantiating adds it to the top node with `fields()` as its serialized fields.
    const std::string& rootType() const { return rootType_; }
    const nlohmann::json& fields() const { return fields_; }

    /// Builds the tree under `parent` (at its last place), with the instance's top node keeping
    /// its template values. Behaviours wake after the whole tree exists. Returns the top node.
    Node& instantiate(Node& parent) const;
    /// The same as a new root of the scene.
    Node& instantiate(Scene& scene) const;

private:
    Template() = default;
    friend struct TemplateReader;

    std::string name_;
    std::string source_;
    std::string rootType_;
    nlohmann::json fields_ = nlohmann::json::object();
    NodeDesc root_;
};

} // namespace engine
