#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace VantyrGame {

/// One saved member of a record: the JSON member name and the field it maps to.
template <class Record, class Member> struct JsonField {
    const char* name;
    Member Record::*member;
};

/// Names a field for a record's `fields()` list; the list order is the JSON member order.
template <class Record, class Member>
constexpr JsonField<Record, Member> jsonField(const char* name, Member Record::*member) {
    return {name, member};
}

/// A saved record: default-constructible, with `static constexpr auto fields()` returning a
/// tuple of jsonField entries in declaration order.
template <class T>
concept JsonRecord = std::is_default_constructible_v<T> && requires {
    T::fields();
};

/// Raised by JsonConversion::JsonToClass when the text is not JSON or a member has the wrong
/// kind; the message names the member path.
class JsonConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

using Json = nlohmann::ordered_json;

/// The float as the double of its shortest decimal text, so 1/3 is written 0.33333334;
/// NaN and infinities have no JSON form and are written as 0.
double floatToJsonNumber(float value);
/// The float nearest to a JSON number; throws when the number is beyond the float range.
float jsonNumberToFloat(double value, const std::string& path);
/// Narrows a JSON integer to the field's integer type; throws when it does not fit.
std::int64_t checkedInteger(const Json& j, std::int64_t low, std::int64_t high, const std::string& path);
[[noreturn]] void wrongKind(const std::string& path, const char* expected);

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

template <class T> Json toJson(const T& value);
template <class T> void fromJson(const Json& j, T& out, const std::string& path);

template <JsonRecord T> Json recordToJson(const T& record) {
    Json object = Json::object();
    std::apply([&](const auto&... field) { ((object[field.name] = toJson(record.*(field.member))), ...); },
               T::fields());
    return object;
}

template <JsonRecord T> void recordFromJson(const Json& j, T& record, const std::string& path) {
    if (!j.is_object()) {
        wrongKind(path, "object");
    }
    const auto readField = [&](const auto& field) {
        const auto it = j.find(field.name);
        if (it != j.end()) {
            fromJson(*it, record.*(field.member), path.empty() ? field.name : path + "." + field.name);
        }
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, T::fields());
}

template <class T> Json toJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(floatToJsonNumber(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(toJson(item));
        }
        return array;
    } else if constexpr (IsSharedPtr<T>::value) {
        // A record that was never made is written as a new one, as it reads back.
        using Record = typename T::element_type;
        return value ? recordToJson(*value) : recordToJson(Record{});
    } else {
        return recordToJson(value);
    }
}

template <class T> void fromJson(const Json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            wrongKind(path, "true or false");
        }
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            wrongKind(path, "text");
        }
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        out = static_cast<T>(checkedInteger(j, std::numeric_limits<Underlying>::min(),
                                            std::numeric_limits<Underlying>::max(), path));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(std::int64_t) && std::is_signed_v<T>, "signed fields only");
        out = static_cast<T>(
            checkedInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) {
            wrongKind(path, "number");
        }
        out = jsonNumberToFloat(j.get<double>(), path);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!j.is_number()) {
            wrongKind(path, "number");
        }
        out = j.get<double>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            wrongKind(path, "array");
        }
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if constexpr (IsSharedPtr<typename T::value_type>::value) {
                item = std::make_shared<typename T::value_type::element_type>();
            }
            fromJson(j[i], item, path + "[" + std::to_string(i) + "]");
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!out) {
            out = std::make_shared<typename T::element_type>();
        }
        recordFromJson(j, *out, path);
    } else {
        recordFromJson(j, out, path);
    }
}

} // namespace json_detail

/// Record to JSON and back for the save data. Stateless; any thread.
class JsonConversion {
public:
    /// The compact JSON of a record: members in field order, enumerations as integers,
    /// nested records as objects, lists as arrays.
    template <JsonRecord T> static std::string GetClassToJson(const T& obj) {
        return json_detail::recordToJson(obj).dump(-1, ' ', false,
                                                   json_detail::Json::error_handler_t::replace);
    }

    /// A new T read from JSON; a member the text lacks keeps the default a new T has.
    /// Throws JsonConversionError when the text is not JSON or a member has the wrong kind.
    template <JsonRecord T> static std::shared_ptr<T> JsonToClass(const std::string& _value) {
        json_detail::Json document;
        try {
            document = json_detail::Json::parse(_value);
        } catch (const json_detail::Json::exception& e) {
            throw JsonConversionError(e.what());
        }
        auto result = std::make_shared<T>();
        json_detail::recordFromJson(document, *result, "");
        return result;
    }
};

} // namespace VantyrGame
