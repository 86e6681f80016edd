#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The phone's Java interop, reduced to what the game asks of it: classes found by name,
/// static and instance methods called by name with typed arguments, static fields read
/// by name. On the desktop the classes are stand-ins registered here by C++ code; an
/// Android build puts JNI behind the same handles. Main thread only.
namespace engine::java {

/// The engine's player class; its static field "currentActivity" is the current activity.
inline constexpr std::string_view kPlayerClass = "org.libsdl.app.SDLActivity";

class Object;
using ObjectRef = std::shared_ptr<Object>;

/// The kinds of value that cross the bridge; a method is found by its name and the
/// kinds of its parameters, as JNI finds it by name and signature.
enum class Kind { Null, Bool, Int, Long, Double, String, Object };

/// One Java value: null, boolean, int, long, double, String or an object reference.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, ObjectRef>;
using Args = std::vector<Value>;

Kind kindOf(const Value& value);
std::string_view kindName(Kind kind);

/// The value as T when it holds exactly that kind; none otherwise (no conversions).
template <class T> std::optional<T> as(const Value& value) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    return std::nullopt;
}

/// Methods by name and parameter kinds. A null argument matches a String or Object
/// parameter, as a Java null does.
class MethodTable {
public:
    using Handler = std::function<Value(const Args&)>;

    /// Adds (or replaces) the method of that name and parameter kinds.
    void add(std::string name, std::vector<Kind> parameters, Handler handler);

    /// Calls the matching method; none, with an error line naming owner, method and
    /// argument kinds, when there is no such method.
    std::optional<Value> invoke(std::string_view owner, std::string_view name, const Args& args) const;

private:
    struct Method {
        std::vector<Kind> parameters;
        Handler handler;
    };
    std::multimap<std::string, Method, std::less<>> methods_;
};

/// A Java object: its class name and its instance methods. Shared by every handle to it.
class Object {
public:
    explicit Object(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }
    MethodTable& methods() { return methods_; }
    const MethodTable& methods() const { return methods_; }

private:
    std::string className_;
    MethodTable methods_;
};

/// A Java class: static methods and static fields. Owned by the registry once registered.
class ClassDef {
public:
    using FieldReader = std::function<Value()>;

    explicit ClassDef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    MethodTable& staticMethods() { return statics_; }
    const MethodTable& staticMethods() const { return statics_; }
    void addStaticField(std::string field, FieldReader reader);
    std::optional<Value> readStaticField(std::string_view field) const;

private:
    std::string name_;
    MethodTable statics_;
    std::map<std::string, FieldReader, std::less<>> fields_;
};

/// Makes the class findable by its name, replacing one of the same name.
void registerClass(std::shared_ptr<ClassDef> definition);
/// Forgets the class; handles already found keep it alive but new look-ups miss.
void unregisterClass(std::string_view name);

/// What the game holds: a class looked up by name, or none when the class does not exist.
class JavaClass {
public:
    /// Looks the class up; the handle reads as none (and logs a warning) when it is missing.
    explicit JavaClass(std::string_view name);

    explicit operator bool() const { return definition_ != nullptr; }
    /// Calls a static method; none when the class or the method is missing.
    std::optional<Value> callStatic(std::string_view method, const Args& args = {}) const;
    /// Reads a static field; none when the class or the field is missing.
    std::optional<Value> getStatic(std::string_view field) const;

private:
    std::string name_;
    std::shared_ptr<ClassDef> definition_;
};

/// Calls an instance method on an object reference; none for a null reference or a
/// missing method (both logged).
std::optional<Value> call(const ObjectRef& object, std::string_view method, const Args& args = {});

} // namespace engine::java
