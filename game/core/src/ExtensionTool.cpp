#include "game/core/ExtensionTool.h"

#include "engine/platform/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace TesselTool::Utils {
namespace {

bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Decimal integer text: white space around, one optional sign, digits only; anything else
// (as "12a") is a format error and a value outside 32 bits an overflow.
std::int32_t parseDecimal(std::string_view text) {
    while (!text.empty() && isWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhite(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            throw std::invalid_argument("Input string was not in a correct format.");
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            throw std::overflow_error("Value was either too large or too small for an Int32.");
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(value);
}

void convertWarning(const std::exception& e) {
    engine::log::warning(std::string("convert error:") + e.what());
}

} // namespace

std::string ExtensionTool::FloatText(double value, bool single) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ExtensionTool::JsonText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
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

std::int32_t ExtensionTool::StringToInt(std::optional<std::string_view> str) {
    if (!str || str->empty()) {
        return 0;
    }
    try {
        return parseDecimal(*str);
    } catch (const std::exception& e) {
        convertWarning(e);
        return 0;
    }
}

bool ExtensionTool::StringToBool(std::optional<std::string_view> str) {
    if (!str) {
        return false;
    }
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
