#pragma once

#include "game/config/ConfigJson.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::config_detail {

// Typed access to JSON values that reports the member path of every mismatch.
std::string TextAt(const nlohmann::json& value, const std::string& path);
int IntAt(const nlohmann::json& value, const std::string& path);
std::int64_t Int64At(const nlohmann::json& value, const std::string& path);
float FloatAt(const nlohmann::json& value, const std::string& path);
const nlohmann::json& ArrayAt(const nlohmann::json& value, const std::string& path);
std::vector<int> IntListAt(const nlohmann::json& value, const std::string& path);
std::vector<std::string> TextListAt(const nlohmann::json& value, const std::string& path);
std::string ItemPath(const std::string& path, std::size_t index);

/// Reads the members of one JSON object; Finish refuses members nobody asked for.
class ObjectReader {
public:
    ObjectReader(const nlohmann::json& value, std::string path);

    const nlohmann::json& Member(std::string_view name);
    const nlohmann::json* OptionalMember(std::string_view name);
    std::string Text(std::string_view name) { return TextAt(Member(name), PathOf(name)); }
    int Int(std::string_view name) { return IntAt(Member(name), PathOf(name)); }
    std::string PathOf(std::string_view name) const;
    void Finish() const;

private:
    const nlohmann::json& value_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

} // namespace VantyrGame::config_detail
