/*
 * Keeps string settings in one process-wide map, in memory alone; get returns a copy or the
 * fallback, while has tells a stored empty value from a missing key.
 */
#include "engine/app/Settings.h"

#include <map>

namespace engine::settings {
namespace {

std::map<std::string, std::string>& values() {
    static std::map<std::string, std::string> map;
    return map;
}

} // namespace

void set(const std::string& key, std::string value) {
    values()[key] = std::move(value);
}

std::string get(const std::string& key, const std::string& fallback) {
    auto it = values().find(key);
    return it == values().end() ? fallback : it->second;
}

bool has(const std::string& key) {
    return values().count(key) != 0;
}

} // namespace engine::settings
