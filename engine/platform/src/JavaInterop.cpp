/*
 * Dispatches Java-style calls by name to C++ handlers kept in a process-wide table of classes. A
 * JavaClass looks up its definition once, when it is built, and sends static calls and field reads
 * there; call() goes through the method table of the object itself. Both kinds of call end in
 * MethodTable::invoke, which picks an overload by argument count and kind. A failed lookup is
 * logged and gives nullopt instead of throwing.
 */
#include "engine/platform/JavaInterop.h"

#include "engine/platform/Log.h"

namespace engine::java {
namespace {

// Built on first use, so classes can be registered during static initialisation. std::less<> lets
// find() take a string_view without making a string. No lock guards the map, so threads must not
// register and look up at the same time.
std::map<std::string, std::shared_ptr<ClassDef>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<ClassDef>, std::less<>> classes;
    return classes;
}

// Kinds must be equal, with no widening: an Int argument does not fit a Long parameter. Null fits
// String and Object parameters but no primitive one.
bool accepts(Kind parameter, const Value& argument) {
    Kind given = kindOf(argument);
    if (given == Kind::Null) {
        return parameter == Kind::String || parameter == Kind::Object;
    }
    return given == parameter;
}

std::string describeCall(std::string_view owner, std::string_view name, const Args& args) {
    std::string text(owner);
    text += '.';
    text += name;
    text += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += kindName(kindOf(args[i]));
    }
    text += ')';
    return text;
}

} // namespace

// The case numbers are positions in the Value variant, so its alternatives and this switch must
// change together.
Kind kindOf(const Value& value) {
    switch (value.index()) {
    case 1:
        return Kind::Bool;
    case 2:
        return Kind::Int;
    case 3:
        return Kind::Long;
    case 4:
        return Kind::Double;
    case 5:
        return Kind::String;
    case 6:
        // An empty reference counts as Null, so overload matching treats it like a plain null
        // value.
        return std::get<ObjectRef>(value) ? Kind::Object : Kind::Null;
    default:
        return Kind::Null;
    }
}

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "boolean";
    case Kind::Int:
        return "int";
    case Kind::Long:
        return "long";
    case Kind::Double:
        return "double";
    case Kind::String:
        return "String";
    case Kind::Object:
        return "Object";
    }
    return "?";
}

void MethodTable::add(std::string name, std::vector<Kind> parameters, Handler handler) {
    // An overload with the same parameter kinds only gets its handler replaced, so registering it
    // twice leaves one entry.
    auto [first, last] = methods_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.parameters == parameters) {
            it->second.handler = std::move(handler);
            return;
        }
    }
    methods_.emplace(std::move(name), Method{std::move(parameters), std::move(handler)});
}

std::optional<Value> MethodTable::invoke(std::string_view owner, std::string_view name,
                                         const Args& args) const {
    auto [first, last] = methods_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const auto& parameters = it->second.parameters;
        if (parameters.size() != args.size()) {
            continue;
        }
        bool match = true;
        for (std::size_t i = 0; i < args.size() && match; ++i) {
            match = accepts(parameters[i], args[i]);
        }
        if (match) {
            // The first overload that fits wins and the rest are not tried. This matters for null,
            // which fits both f(String) and f(Object).
            return it->second.handler(args);
        }
    }
    log::error("Java method not found: " + describeCall(owner, name, args));
    return std::nullopt;
}

void ClassDef::addStaticField(std::string field, FieldReader reader) {
    fields_.insert_or_assign(std::move(field), std::move(reader));
}

std::optional<Value> ClassDef::readStaticField(std::string_view field) const {
    auto it = fields_.find(field);
    if (it == fields_.end()) {
        log::error("Java static field not found: " + name_ + "." + std::string(field));
        return std::nullopt;
    }
    return it->second();
}

// The definition must not be null. It replaces a class of the same name, but JavaClass objects
// built earlier keep the old definition alive through their shared pointer.
void registerClass(std::shared_ptr<ClassDef> definition) {
    std::string name = definition->name();
    registry().insert_or_assign(std::move(name), std::move(definition));
}

void unregisterClass(std::string_view name) {
    auto& classes = registry();
    if (auto it = classes.find(name); it != classes.end()) {
        classes.erase(it);
    }
}

JavaClass::JavaClass(std::string_view name) : name_(name) {
    auto& classes = registry();
    if (auto it = classes.find(name); it != classes.end()) {
        definition_ = it->second;
    } else {
        log::warning("Java class not found: " + name_);
    }
}

std::optional<Value> JavaClass::callStatic(std::string_view method, const Args& args) const {
    // The constructor has already warned about the missing class, so this stays silent.
    if (!definition_) {
        return std::nullopt;
    }
    return definition_->staticMethods().invoke(name_, method, args);
}

std::optional<Value> JavaClass::getStatic(std::string_view field) const {
    if (!definition_) {
        return std::nullopt;
    }
    return definition_->readStaticField(field);
}

std::optional<Value> call(const ObjectRef& object, std::string_view method, const Args& args) {
    if (!object) {
        log::error("Java call on a null object: " + std::string(method));
        return std::nullopt;
    }
    return object->methods().invoke(object->className(), method, args);
}

} // namespace engine::java
