#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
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
/// The name is a plain identifier and is written as it stands.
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

using Json = nlohmann::json;

/// Where a value sits in the document, rendered only for an error message.
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* member = nullptr; // set for a record member
    std::size_t index = 0;        // used when member is null and parent is set
    std::string text() const;
};

/// Appends the JSON number of a float: its shortest decimal text, with ".0" for whole
/// numbers; NaN and infinities have no JSON form and are written as 0.0.
void appendFloat(std::string& out, float value);
void appendDouble(std::string& out, double value);
void appendInteger(std::string& out, std::int64_t value);
/// Appends a JSON string: quotes, escapes, and U+FFFD for bytes that are not UTF-8.
void appendString(std::string& out, std::string_view text);

/// The float nearest to a JSON number; throws when the number is beyond the float range.
float jsonNumberToFloat(double value, const JsonPath& path);
/// The JSON integer within [low, high]; throws when it is not an integer or does not fit.
std::int64_t checkedInteger(const Json& j, std::int64_t low, std::int64_t high, const JsonPath& path);
[[noreturn]] void wrongKind(const JsonPath& path, const char* expected);

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

template <class T> void write(std::string& out, const T& value);
template <class T> void read(const Json& j, T& out, const JsonPath& path);

template <JsonRecord T> void writeRecord(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    const auto writeField = [&](const auto& field) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += '"';
        out += field.name;
        out += "\":";
        write(out, record.*(field.member));
    };
    std::apply([&](const auto&... field) { (writeField(field), ...); }, T::fields());
    out += '}';
}

template <JsonRecord T> void readRecord(const Json& j, T& record, const JsonPath& path) {
    if (!j.is_object()) {
        wrongKind(path, "object");
    }
    const auto readField = [&](const auto& field) {
        const auto it = j.find(field.name);
        if (it != j.end()) {
            read(*it, record.*(field.member), JsonPath{&path, field.name, 0});
        }
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, T::fields());
}

template <class T> void write(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendString(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        appendInteger(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        appendInteger(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        appendFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        appendDouble(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i != 0) {
                out += ',';
            }
            write(out, value[i]);
        }
        out += ']';
    } else if constexpr (IsSharedPtr<T>::value) {
        // A record that was never made is written as a new one, as it reads back.
        using Record = typename T::element_type;
        value ? writeRecord(out, *value) : writeRecord(out, Record{});
    } else {
        writeRecord(out, value);
    }
}

template <class T> void read(const Json& j, T& out, const JsonPath& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            wrongKind(path, "true or false");
        }
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            wrongKind(path, "text");
        }
        out = j.get_ref<const std::string&>();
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
            read(j[i], item, JsonPath{&path, nullptr, i});
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!out) {
            out = std::make_shared<typename T::element_type>();
        }
        readRecord(j, *out, path);
    } else {
        readRecord(j, out, path);
    }
}

} // namespace json_detail

/// Record to JSON and back for the save data. Stateless; any thread.
class JsonConversion {
public:
    /// The compact JSON of a record: members in field order, enumerations as integers,
    /// nested records as objects, lists as arrays.
    template <JsonRecord T> static std::string GetClassToJson(const T& obj) {
        std::string out;
        json_detail::writeRecord(out, obj);
        return out;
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
        json_detail::readRecord(document, *result, json_detail::JsonPath{});
        return result;
    }
};

} // namespace VantyrGame
