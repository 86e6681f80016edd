/*
 * Turns loosely typed JSON and text into plain values, and makes small changes to nodes and
 * images. Dictionary lookups pass through text: a value becomes a string first, and that string is
 * then judged. Conversion trouble is logged as a warning and a fallback is returned. Both position
 * setters share one scratch vector.
 */
#include "game/core/ExtensionTool.h"

#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"

#include <stdexcept>

namespace TesselTool::Utils {
namespace {

void convertWarning(const std::exception& e) {
    engine::log::warning(std::string("convert error:") + e.what());
}

void convertWarning(engine::text::DecimalError error) {
    engine::log::warning(error == engine::text::DecimalError::OutOfRange
                             ? "convert error:Value was either too large or too small for an Int32."
                             : "convert error:Input string was not in a correct format.");
}

} // namespace

// Narrowing first keeps widened floats short: 0.1f held as a double is 0.10000000149011612, but as
// a float it needs only "0.1".
std::string ExtensionTool::FloatText(double value, bool single) {
    return single ? engine::text::shortestFloat(static_cast<float>(value))
                  : engine::text::shortestDouble(value);
}

std::string ExtensionTool::JsonText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // `StringToBool` accepts this capitalised "True", so a JSON boolean survives the trip through
    // text.
    if (value.is_boolean()) {
        return value.get<bool>() ? "True" : "False";
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (value.is_number_float()) {
        return FloatText(value.get<double>(), false);
    }
    if (value.is_null()) {
        return "";
    }
    return value.dump();
}

void ExtensionTool::Info(const std::string& text) {
    engine::log::info(text);
}
void ExtensionTool::Error(const std::string& text) {
    engine::log::error(text);
}

engine::Node& ExtensionTool::Hide(engine::Node& obj) {
    if (obj.activeSelf()) {
        obj.setActive(false);
    }
    return obj;
}

engine::Node& ExtensionTool::Show(engine::Node& obj) {
    if (!obj.activeSelf()) {
        obj.setActive(true);
    }
    return obj;
}

// The default covers a missing key, a null value or a non-object `dic`, and only the last logs. A
// present but unrecognised value such as 2 or "yes" gives false, even when the default is true.
bool ExtensionTool::DicToBool(const nlohmann::json& dic, const std::string& key, bool defaultValue) {
    try {
        if (!dic.is_object()) {
            throw std::invalid_argument("the dictionary is none");
        }
        auto it = dic.find(key);
        if (it != dic.end() && !it->is_null()) {
            return StringToBool(JsonText(*it));
        }
    } catch (const std::exception& e) {
        convertWarning(e);
    }
    return defaultValue;
}

// The result is a deep copy, so edits to it don't reach `dic`. A missing key or a non-object value
// gives JSON null without a warning.
nlohmann::json ExtensionTool::DicToDic(const nlohmann::json& dic, const std::string& key) {
    try {
        if (!dic.is_object()) {
            throw std::invalid_argument("the dictionary is none");
        }
        auto it = dic.find(key);
        if (it != dic.end() && it->is_object()) {
            return *it;
        }
    } catch (const std::exception& e) {
        convertWarning(e);
    }
    return nullptr;
}

// None and empty text count as 0 silently; after a failed read the warning is logged and the
// reader's value is still returned.
std::int32_t ExtensionTool::StringToInt(std::optional<std::string_view> str) {
    if (!str || str->empty()) {
        return 0;
    }
    const engine::text::DecimalInt32 read = engine::text::readDecimalInt32(*str);
    if (read.error != engine::text::DecimalError::None) {
        convertWarning(read.error);
    }
    return read.value;
}

bool ExtensionTool::StringToBool(std::optional<std::string_view> str) {
    if (!str) {
        return false;
    }
    // The match is exact: "TRUE" and " 1" are both false.
    return *str == "1" || *str == "true" || *str == "True";
}

engine::Color ExtensionTool::SetAlphaColor(engine::Color color, float a) {
    color.a = a;
    return color;
}

void ExtensionTool::SetAlpha(engine::Image& image, float a) {
    image.setColor(SetAlphaColor(image.color(), a));
}

engine::Node& ExtensionTool::SetLocalPositionX(engine::Node& component, float x) {
    // Reading the whole position first preserves the other axes: x = 5 on (2, 3, 0) gives (5, 3,
    // 0).
    mLocalPos = component.localPosition();
    mLocalPos.x = x;
    component.setLocalPosition(mLocalPos);
    return component;
}

engine::Node& ExtensionTool::SetLocalPositionY(engine::Node& component, float y) {
    mLocalPos = component.localPosition();
    mLocalPos.y = y;
    component.setLocalPosition(mLocalPos);
    return component;
}

} // namespace TesselTool::Utils
