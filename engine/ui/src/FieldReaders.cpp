/*
 * Reads single members out of a JSON object: an absent key gives the caller's fallback, and a
 * value of another type throws. Passing a component's current value as the fallback therefore
 * leaves it as it was. Colours take one step more, as readColor first makes sure of a string and
 * parseColor then turns its digits into four channels in 0..1.
 */
#include "FieldReaders.h"

#include <stdexcept>

namespace engine::fields {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Negative, which no digit's value is, so parseColor can test the sign alone.
    return -1;
}

} // namespace

Color parseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw std::invalid_argument("colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
    }
    // Alpha starts at 1, so the short form, which fills three channels, comes out opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Starts past the '#'. Both accepted lengths are odd, so text[i + 1] stays inside the string.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            throw std::invalid_argument("colour '" + text + "' has a character that is no hex digit");
        }
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

bool readBool(const nlohmann::json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // A key that holds null is present, so it throws instead of giving the fallback; so do 0 and
    // 1.
    if (!it->is_boolean()) {
        throw std::invalid_argument(std::string("'") + key + "' must be true or false");
    }
    return it->get<bool>();
}

float readNumber(const nlohmann::json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw std::invalid_argument(std::string("'") + key + "' must be a number");
    }
    return it->get<float>();
}

std::string readString(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw std::invalid_argument(std::string("'") + key + "' must be a string");
    }
    return it->get<std::string>();
}

Color readColor(const nlohmann::json& object, const char* key, Color fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw std::invalid_argument(std::string("'") + key + "' must be a colour text like \"#RRGGBB\"");
    }
    return parseColor(it->get<std::string>());
}

} // namespace engine::fields
