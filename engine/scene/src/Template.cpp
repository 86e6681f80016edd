/*
 * Turns JSON text into a Template and builds live node trees from it. Parsing creates no nodes:
 * TemplateReader fills NodeDesc values, tries component fields on prototypes and gathers errors,
 * and a Template comes out only if there were none. Instantiation then walks those descriptions
 * from the root down, giving each node its state, layout and components before its children.
 * Problems met while parsing are returned to the caller, while those met during instantiation are
 * logged and the build goes on.
 */
#include "engine/scene/Template.h"

#include "engine/platform/JsonText.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <filesystem>

namespace engine {

// Reads a template document into descriptions, collecting every problem with its place.
struct TemplateReader {
    std::string source;
    std::vector<std::string> errors;

    // An empty where drops the node part, which suits problems of the document itself. With a path
    // the line reads like "a.json: node 'Menu/Play': 'z' must be a number".
    void fail(const std::string& where, const std::string& problem) {
        errors.push_back(source + ": " + (where.empty() ? std::string() : "node '" + where + "': ") +
                         problem);
    }

    // Returns false both for an absent key and for a malformed value, and leaves out untouched in
    // both cases, so the default in the description survives. Only the malformed value is recorded
    // as an error.
    bool readVec2(const nlohmann::json& object, const char* key, Vec2& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) {
            return false;
        }
        // The size test has to come before the element tests, because indexing a const JSON array
        // past its end is undefined.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            fail(where, std::string("'") + key + "' must be an array of 2 numbers");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }

    // An absent key is no error: out keeps the default it came with.
    void readFloat(const nlohmann::json& object, const char* key, float& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        if (!it->is_number()) {
            fail(where, std::string("'") + key + "' must be a number");
            return;
        }
        out = it->get<float>();
    }

    // Splits a component object into its type and the rest: each key other than "type" is copied
    // into fields, which the component itself interprets later in deserialize.
    void readComponent(const nlohmann::json& value, NodeDesc& desc, const std::string& where) {
        if (!value.is_object()) {
            fail(where, "a component must be an object");
            return;
        }
        auto type = value.find("type");
        if (type == value.end() || !type->is_string()) {
            fail(where, "a component needs a string 'type'");
            return;
        }
        ComponentDesc component;
        component.type = type->get<std::string>();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() != "type") {
                component.fields[it.key()] = it.value();
            }
        }
        // Must run before the move below, which empties component. A component that fails the
        // check is still stored, but the recorded error keeps the whole template from being
        // returned.
        checkFields(component.type, component.fields, where);
        desc.components.push_back(std::move(component));
    }

    // Validates by doing: the fields are deserialized into the type's prototype, and an exception
    // becomes an error line. Reading then goes on, so one pass can report problems from several
    // components.
    void checkFields(const std::string& type, const nlohmann::json& fields, const std::string& where) {
        auto prototype = BehaviourRegistry::prototype(type);
        if (!prototype) {
            fail(where, "unknown component type '" + type + "'");
            return;
        }
        try {
            prototype->deserialize(fields);
        } catch (const std::exception& e) {
            fail(where, "component '" + type + "': " + e.what());
        }
    }

    // Fills desc in place and recurses into the children. A value that is no object or has no name
    // ends the reading of that node at once, so problems inside its subtree are not reported.
    // Other bad fields are recorded and the rest of the node is still read.
    void readNode(const nlohmann::json& value, NodeDesc& desc, const std::string& parentPath) {
        if (!value.is_object()) {
            fail(parentPath, "a node must be an object");
            return;
        }
        auto name = value.find("name");
        if (name == value.end() || !name->is_string()) {
            fail(parentPath, "a node needs a string 'name'");
            return;
        }
        desc.name = name->get<std::string>();
        // The path names the node in errors: parent "Menu" and name "Play" give "Menu/Play", while
        // the root is just its own name.
        const std::string where = parentPath.empty() ? desc.name : parentPath + "/" + desc.name;
        if (auto it = value.find("active"); it != value.end()) {
            if (it->is_boolean()) {
                desc.active = it->get<bool>();
            } else {
                fail(where, "'active' must be true or false");
            }
        }
        if (auto it = value.find("tag"); it != value.end()) {
            if (it->is_string()) {
                desc.tag = it->get<std::string>();
            } else {
                fail(where, "'tag' must be a string");
            }
        }
        // A node that gives only anchorMin gets the same value as anchorMax, so [1, 0] alone means
        // the point (1, 0) and applyLayout treats both axes as unstretched. With neither key, both
        // defaults stay.
        const bool hasMin = readVec2(value, "anchorMin", desc.anchorMin, where);
        if (!readVec2(value, "anchorMax", desc.anchorMax, where)) {
            desc.anchorMax = hasMin ? desc.anchorMin : desc.anchorMax;
        }
        readVec2(value, "pivot", desc.pivot, where);
        readVec2(value, "pos", desc.pos, where);
        readVec2(value, "size", desc.size, where);
        readVec2(value, "offsetMin", desc.offsetMin, where);
        readVec2(value, "offsetMax", desc.offsetMax, where);
        readVec2(value, "scale", desc.scale, where);
        readFloat(value, "z", desc.z, where);
        readFloat(value, "rotation", desc.rotation, where);
        if (auto it = value.find("components"); it != value.end()) {
            if (!it->is_array()) {
                fail(where, "'components' must be an array");
            } else {
                for (const auto& component : *it) {
                    readComponent(component, desc, where);
                }
            }
        }
        if (auto it = value.find("children"); it != value.end()) {
            if (!it->is_array()) {
                fail(where, "'children' must be an array");
            } else {
                for (const auto& child : *it) {
                    // The child is added first and then filled through a reference. That reference
                    // stays valid because the recursion appends only to the child's own list, not
                    // to this one.
                    desc.children.emplace_back();
                    readNode(child, desc.children.back(), where);
                }
            }
        }
    }

    // The depth, syntax and top-level type checks return at once, since nothing useful can be read
    // after them. From there on problems only accumulate, and the result is decided at the end.
    TemplateParse read(std::string_view text) {
        TemplateParse outcome;
        // The reader walks the nodes recursively: a document nested without end is refused
        // before it is read.
        if (std::string problem = jsonDepthProblem(text); !problem.empty()) {
            fail("", problem);
            outcome.errors = errors;
            return outcome;
        }
        nlohmann::json document;
        try {
            document = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            // A syntax error, or a number too large for any type (out_of_range 406).
            fail("", std::string("syntax error: ") + e.what());
            outcome.errors = errors;
            return outcome;
        }
        if (!document.is_object()) {
            fail("", "a template must be a JSON object");
            outcome.errors = errors;
            return outcome;
        }
        std::shared_ptr<Template> tmpl(new Template());
        tmpl->source_ = source;
        // Without a "template" key the name comes from the source's file name: "menus/Pause.json"
        // gives "Pause".
        if (auto it = document.find("template"); it != document.end() && it->is_string()) {
            tmpl->name_ = it->get<std::string>();
        } else if (it != document.end()) {
            fail("", "'template' must be a string");
        } else {
            tmpl->name_ = std::filesystem::path(source).stem().string();
        }
        if (auto it = document.find("fields"); it != document.end()) {
            if (it->is_object()) {
                tmpl->fields_ = *it;
            } else {
                fail("", "'fields' must be an object");
            }
        }
        // Has to follow the reading of "fields", because the check below uses tmpl->fields_.
        // Without a "type" the fields are stored but not checked.
        if (auto it = document.find("type"); it != document.end()) {
            if (it->is_string()) {
                tmpl->rootType_ = it->get<std::string>();
                checkFields(tmpl->rootType_, tmpl->fields_, "");
            } else {
                fail("", "'type' must be a string");
            }
        }
        auto root = document.find("root");
        if (root == document.end()) {
            fail("", "the template has no 'root' node");
        } else {
            readNode(*root, tmpl->root_, "");
        }
        outcome.errors = errors;
        // One error anywhere withholds the template, so a result never comes with errors beside
        // it.
        if (errors.empty()) {
            outcome.result = std::move(tmpl);
        }
        return outcome;
    }
};

TemplateParse Template::parse(std::string_view text, std::string source) {
    TemplateReader reader{std::move(source), {}};
    return reader.read(text);
}

// The file path becomes the source, so it prefixes the errors and supplies the default template
// name. An unreadable file gives one error and no result.
TemplateParse Template::load(const std::string& file) {
    auto text = paths::readFile(file);
    if (!text) {
        TemplateParse outcome;
        outcome.errors.push_back(file + ": cannot read the file");
        return outcome;
    }
    return parse(*text, file);
}

namespace {

// Per axis: unstretched anchors take size and pos as they are; stretched ones turn the insets
// into the size delta and shift the pivot point by the insets' share on each side.
void applyLayout(const NodeDesc& desc, Node& node) {
    node.setAnchors(desc.anchorMin, desc.anchorMax);
    node.setPivot(desc.pivot);
    Vec2 sizeDelta;
    Vec2 anchored;
    const float mins[2] = {desc.anchorMin.x, desc.anchorMin.y};
    const float maxs[2] = {desc.anchorMax.x, desc.anchorMax.y};
    const float sizes[2] = {desc.size.x, desc.size.y};
    const float poss[2] = {desc.pos.x, desc.pos.y};
    const float lows[2] = {desc.offsetMin.x, desc.offsetMin.y};
    const float highs[2] = {desc.offsetMax.x, desc.offsetMax.y};
    const float pivots[2] = {desc.pivot.x, desc.pivot.y};
    float outSize[2];
    float outPos[2];
    for (int axis = 0; axis < 2; ++axis) {
        // Exact comparison is enough for an anchorMax copied from anchorMin. Each axis is decided
        // alone, so a node can stretch in x and keep a fixed size in y. Stretched example: insets
        // 10 and 20, pivot 0.5 and pos 0 give size delta -30 and position 10 * 0.5 - 20 * 0.5 =
        // -5.
        if (mins[axis] == maxs[axis]) {
            outSize[axis] = sizes[axis];
            outPos[axis] = poss[axis];
        } else {
            outSize[axis] = -(lows[axis] + highs[axis]);
            outPos[axis] = poss[axis] + lows[axis] * (1.0f - pivots[axis]) - highs[axis] * pivots[axis];
        }
    }
    sizeDelta = {outSize[0], outSize[1]};
    anchored = {outPos[0], outPos[1]};
    node.setSizeDelta(sizeDelta);
    node.setAnchoredPosition(anchored);
    node.setLocalScale(desc.scale);
    node.setLocalRotation(desc.rotation);
    // The setter takes all three coordinates, so x and y are read back after the layout calls and
    // only z is replaced.
    const Vec3 local = node.localPosition();
    node.setLocalPosition({local.x, local.y, desc.z});
}

// An unknown type is logged and skipped. If deserialize throws, the component has already been
// created and nothing here removes it, so it keeps whatever was set before the exception.
void addComponent(const Template& tmpl, Node& node, const std::string& type, const nlohmann::json& fields) {
    Component* component = BehaviourRegistry::create(type, node);
    if (component == nullptr) {
        log::error(tmpl.source() + ": node '" + node.path() + "': unknown component type '" + type + "'");
        return;
    }
    try {
        component->deserialize(fields);
    } catch (const std::exception& e) {
        log::error(tmpl.source() + ": node '" + node.path() + "': component '" + type + "': " + e.what());
    }
}

// The order matters to components: tag, active state and layout are set before they are created,
// but the node's children do not exist yet when their fields are deserialized.
void build(const Template& tmpl, const NodeDesc& desc, Node& node) {
    node.setTag(desc.tag);
    node.setActive(desc.active);
    applyLayout(desc, node);
    for (const auto& component : desc.components) {
        addComponent(tmpl, node, component.type, component.fields);
    }
    for (const auto& child : desc.children) {
        build(tmpl, child, node.addChild(child.name));
    }
}

} // namespace

// The scope lives until the return, so the nodes and the root component are all made inside it.
Node& Template::instantiate(Node& parent) const {
    Scene::ConstructionScope scope(parent.scene());
    Node& top = parent.addChild(root_.name);
    top.setTemplateName(name_);
    build(*this, root_, top);
    // The root type's component comes last, when the whole tree exists, so unlike the components
    // in build it can find child nodes while deserializing.
    if (!rootType_.empty()) {
        addComponent(*this, top, rootType_, fields_);
    }
    return top;
}

// Same steps as the overload above, except that the top node becomes a root of the scene instead
// of a child.
Node& Template::instantiate(Scene& scene) const {
    Scene::ConstructionScope scope(scene);
    Node& top = scene.createRoot(root_.name);
    top.setTemplateName(name_);
    build(*this, root_, top);
    if (!rootType_.empty()) {
        addComponent(*this, top, rootType_, fields_);
    }
    return top;
}

} // namespace engine
