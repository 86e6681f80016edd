/*
 * Reads typed values out of parsed JSON and throws ConfigFormatError with the member path at the
 * first mismatch. The free functions check one value each, and the list readers extend the path
 * per item. ObjectReader adds bookkeeping for one object: each lookup records the requested name,
 * and Finish compares the object's members with that record, so it has to be called after the last
 * read.
 */
#include "JsonReader.h"

#include <limits>

namespace VantyrGame::config_detail {

namespace {

// Being noreturn lets callers end on a refusal without a dummy return value.
[[noreturn]] void refuse(const std::string& path, const std::string& problem) {
    throw ConfigFormatError(path, problem);
}

} // namespace

std::string TextAt(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        refuse(path, "expected a text");
    }
    return value.get<std::string>();
}

std::int64_t Int64At(const nlohmann::json& value, const std::string& path) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    refuse(path, "expected a whole number");
}

int IntAt(const nlohmann::json& value, const std::string& path) {
    const std::int64_t number = Int64At(value, path);
    // Checked before the cast, which would otherwise silently change the value: 3000000000 fits 64
    // bits but is refused here.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        refuse(path, "number out of the 32-bit range");
    }
    return static_cast<int>(number);
}

float FloatAt(const nlohmann::json& value, const std::string& path) {
    // Whole numbers pass too, so 2 is as good as 2.0.
    if (!value.is_number()) {
        refuse(path, "expected a number");
    }
    return value.get<float>();
}

const nlohmann::json& ArrayAt(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array()) {
        refuse(path, "expected a list");
    }
    return value;
}

// Item 2 of "cards" becomes "cards[2]", counted from zero.
std::string ItemPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::vector<int> IntListAt(const nlohmann::json& value, const std::string& path) {
    std::vector<int> result;
    const auto& list = ArrayAt(value, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        result.push_back(IntAt(list[i], ItemPath(path, i)));
    }
    return result;
}

std::vector<std::string> TextListAt(const nlohmann::json& value, const std::string& path) {
    std::vector<std::string> result;
    const auto& list = ArrayAt(value, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        result.push_back(TextAt(list[i], ItemPath(path, i)));
    }
    return result;
}

ObjectReader::ObjectReader(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) {
        refuse(path_.empty() ? "(document)" : path_, "expected an object");
    }
}

std::string ObjectReader::PathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// The name is recorded even when the member is absent. A member that is present with a JSON null
// yields a pointer to that null, not nullptr, so the typed readers will refuse it.
const nlohmann::json* ObjectReader::OptionalMember(std::string_view name) {
    read_.emplace(name);
    const auto found = value_.find(std::string(name));
    return found == value_.end() ? nullptr : &*found;
}

const nlohmann::json& ObjectReader::Member(std::string_view name) {
    const auto* member = OptionalMember(name);
    if (member == nullptr) {
        refuse(PathOf(name), "missing");
    }
    return *member;
}

// Calling this before an optional member has been asked for would report that member as unknown.
void ObjectReader::Finish() const {
    for (const auto& [name, member] : value_.items()) {
        if (read_.find(name) == read_.end()) {
            refuse(PathOf(name), "unknown member");
        }
    }
}

} // namespace VantyrGame::config_detail
