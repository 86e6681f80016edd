#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TesselTool::Utils {

/// The in-house helpers used everywhere: logging with the game's prefixes, show/hide, alpha,
/// position setters and text conversions that never throw. Dictionaries are JSON objects; a
/// JSON null stands for none. Main thread only (the position setters share one scratch vector).
class ExtensionTool {
public:
    /// The text of a value as the game shows it: strings as they are, booleans "True"/"False",
    /// integers in decimal, floating values in the shortest form that reads back.
    template <class V> static std::string ToText(const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_pointer_v<V> && std::is_convertible_v<V, const char*>) {
            return value ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_integral_v<V>) {
            return std::to_string(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            return FloatText(static_cast<double>(value), std::is_same_v<V, float>);
        } else if constexpr (std::is_same_v<V, nlohmann::json>) {
            return JsonText(value);
        } else {
            static_assert(std::is_same_v<V, void>, "no text form for this type");
        }
    }

    /// Info line "log>>>>>>>>>>>>>>>>>>:" followed by the value's text.
    template <class V> static void DLog(const V& str) { Info("log>>>>>>>>>>>>>>>>>>:" + ToText(str)); }
    /// Error line "Error>>>>>>>>>>>:" followed by the value's text.
    template <class V> static void ELog(const V& str) { Error("Error>>>>>>>>>>>:" + ToText(str)); }
    /// Info line "List Value >>>>>>>>:" followed by every item's text and two spaces.
    template <class T> static void DLog(const std::vector<T>& list) {
        std::string text;
        for (const auto& item : list) {
            text += ToText(item) + "  ";
        }
        Info("List Value >>>>>>>>:" + text);
    }

    /// Deactivates the node if it is active; returns it.
    static engine::Node& Hide(engine::Node& obj);
    /// Activates the node if it is inactive; returns it.
    static engine::Node& Show(engine::Node& obj);

    /// StringToBool of the value's text when the dictionary holds the key with a non-null
    /// value; otherwise (or after a "convert error:" warning) `defaultValue`.
    static bool DicToBool(const nlohmann::json& dic, const std::string& key, bool defaultValue);
    /// The value under the key when it is a dictionary; null otherwise.
    static nlohmann::json DicToDic(const nlohmann::json& dic, const std::string& key);
    /// 0 for none or ""; otherwise the decimal 32-bit integer the text holds (white space around
    /// and a sign allowed); any other text (as "12a") gives 0 after a "convert error:" warning.
    static std::int32_t StringToInt(std::optional<std::string_view> str);
    /// True exactly for "1", "true" and "True".
    static bool StringToBool(std::optional<std::string_view> str);

    static engine::Color SetAlphaColor(engine::Color color, float a);
    /// Sets the alpha of the image's colour, keeping red, green and blue.
    static void SetAlpha(engine::Image& image, float a);

    /// Replaces the x (or y) of the local position through the shared scratch vector.
    static engine::Node& SetLocalPositionX(engine::Node& component, float x);
    static engine::Node& SetLocalPositionY(engine::Node& component, float y);
    template <class C>
    requires std::derived_from<C, engine::Component>
    static C& SetLocalPositionX(C& component, float x) {
        SetLocalPositionX(component.node(), x);
        return component;
    }
    template <class C>
    requires std::derived_from<C, engine::Component>
    static C& SetLocalPositionY(C& component, float y) {
        SetLocalPositionY(component.node(), y);
        return component;
    }

    /// Runs the action on every element in order; returns the array.
    template <class T>
    static std::vector<T>& ForEach(std::vector<T>& array, const std::function<void(T&)>& action) {
        for (auto& element : array) {
            action(element);
        }
        return array;
    }

private:
    static std::string FloatText(double value, bool single);
    static std::string JsonText(const nlohmann::json& value);
    static void Info(const std::string& text);
    static void Error(const std::string& text);

    static inline engine::Vec3 mLocalPos{};
};

} // namespace TesselTool::Utils
