#pragma once

// Typed readers for the members of engine component objects in templates; each throws
// std::invalid_argument naming the member when its value has the wrong form.

#include "engine/scene/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine::fields {

/// "#RRGGBB" or "#RRGGBBAA".
Color parseColor(const std::string& text);
bool readBool(const nlohmann::json& object, const char* key, bool fallback);
float readNumber(const nlohmann::json& object, const char* key, float fallback);
std::string readString(const nlohmann::json& object, const char* key, const std::string& fallback);
Color readColor(const nlohmann::json& object, const char* key, Color fallback);

} // namespace engine::fields
