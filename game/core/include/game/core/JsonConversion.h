#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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

class RecordReader;

/// How the reader stores one kind of value into a field; a missing entry refuses that kind.
struct SlotOps {
    const char* expected;
    void (*onBool)(void* target, bool value) = nullptr;
    void (*onInteger)(void* target, std::int64_t value) = nullptr;
    void (*onUnsigned)(void* target, std::uint64_t value) = nullptr;
    void (*onFloat)(void* target, double value) = nullptr;
    void (*onString)(void* target, std::string_view value) = nullptr;
    void (*onObject)(void* target, RecordReader& reader) = nullptr;
    void (*onArray)(void* target, RecordReader& reader) = nullptr;
};

/// Where the next value goes: a field or list item and how to store into it; no ops means skip.
struct Slot {
    void* target = nullptr;
    const SlotOps* ops = nullptr;
    const char* name = nullptr;
};

/// Finds a record's field by its JSON name.
using FieldFinder = Slot (*)(void* record, std::string_view key);
/// Appends a new item to a list and gives its slot.
using ItemAppender = Slot (*)(void* list);

/// Reads a JSON text straight into a record through its field lists, without a document
/// tree in between. One per read, on the reading thread; throws JsonConversionError.
class RecordReader {
public:
    /// Reads the text into the record of `root`; members the text lacks are left alone.
    static void read(const std::string& text, Slot root);

    /// Opens the object being read as this record; its members go through the finder.
    void pushRecord(void* record, FieldFinder finder);
    /// Opens the array being read as this list; its items go through the appender.
    void pushList(void* list, ItemAppender appender);
    /// Refuses the value at the current place; the message names the member path.
    [[noreturn]] void refuse(const std::string& problem) const;

    struct Walk;

private:
    /// An open record or list of the text.
    struct Frame {
        void* target;
        FieldFinder finder;    // set for a record
        ItemAppender appender; // set for a list
        const char* member = nullptr;
        std::size_t items = 0;
    };

    RecordReader() = default;
    std::string path() const;

    std::vector<Frame> frames_;
};

/// A growing text buffer written through a cursor: callers ask for room, write into it and
/// move the cursor on, so no write checks the size of the text byte by byte. Writes
/// append to the string it is given; `finish` trims it to what was written. One per text.
class JsonBuffer {
public:
    /// Appends to `out`, starting with room for about `sizeHint` bytes.
    explicit JsonBuffer(std::string& out, std::size_t sizeHint = 0);
    JsonBuffer(const JsonBuffer&) = delete;
    JsonBuffer& operator=(const JsonBuffer&) = delete;

    /// At least `bytes` of writable room at the cursor; valid until the next call.
    char* room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
            grow(bytes);
        }
        return cursor_;
    }
    /// Moves the cursor to `to`, the end of what was written into the room.
    void advance(char* to) { cursor_ = to; }
    void put(char c) {
        *room(1) = c;
        ++cursor_;
    }
    void put(std::string_view text) {
        char* at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        cursor_ = at + text.size();
    }
    /// Trims the string to the bytes written; the buffer is not used after this.
    void finish();

private:
    void grow(std::size_t bytes);

    std::string& out_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

/// Appends the JSON number of a float: its shortest decimal text, with ".0" for whole
/// numbers; NaN and infinities have no JSON form and are written as 0.0.
void appendFloat(JsonBuffer& out, float value);
void appendDouble(JsonBuffer& out, double value);
void appendInteger(JsonBuffer& out, std::int64_t value);
/// Appends a JSON string: quotes, escapes, and U+FFFD for bytes that are not UTF-8.
void appendString(JsonBuffer& out, std::string_view text);

/// The float nearest to a JSON number; throws when the number is beyond the float range.
float jsonNumberToFloat(double value);
/// The integer when it lies within [low, high]; throws otherwise.
std::int64_t checkedInteger(std::int64_t value, std::int64_t low, std::int64_t high);
std::int64_t checkedInteger(std::uint64_t value, std::int64_t high);

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

template <class T> void write(JsonBuffer& out, const T& value);
template <class T> const SlotOps& slotOps();

/// The bytes before a member's value: `"name":`, with a comma before all but the first.
template <std::size_t Length> struct MemberKey {
    char text[Length + 4] = {};
    std::size_t size = 0;
    constexpr MemberKey(std::string_view name, bool first) {
        if (!first) {
            text[size++] = ',';
        }
        text[size++] = '"';
        for (const char c : name) {
            text[size++] = c;
        }
        text[size++] = '"';
        text[size++] = ':';
    }
    constexpr std::string_view view() const { return {text, size}; }
};

template <JsonRecord T> void writeRecord(JsonBuffer& out, const T& record) {
    static constexpr auto kFields = T::fields();
    out.put('{');
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const auto writeField = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
            static constexpr std::string_view kName = std::get<Index>(kFields).name;
            static constexpr MemberKey<kName.size()> kKey(kName, Index == 0);
            out.put(kKey.view());
            write(out, record.*(std::get<Index>(kFields).member));
        };
        (writeField(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(kFields)>>{});
    out.put('}');
}

template <class T> void write(JsonBuffer& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.put(value ? std::string_view("true") : std::string_view("false"));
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
        out.put('[');
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i != 0) {
                out.put(',');
            }
            write(out, value[i]);
        }
        out.put(']');
    } else if constexpr (IsSharedPtr<T>::value) {
        // A record that was never made is written as a new one, as it reads back.
        using Record = typename T::element_type;
        value ? writeRecord(out, *value) : writeRecord(out, Record{});
    } else {
        writeRecord(out, value);
    }
}

template <JsonRecord T> Slot findField(void* record, std::string_view key) {
    Slot slot;
    const auto match = [&](const auto& field) {
        if (slot.ops == nullptr && key == field.name) {
            auto& member = static_cast<T*>(record)->*(field.member);
            slot = Slot{&member, &slotOps<std::remove_reference_t<decltype(member)>>(), field.name};
        }
    };
    std::apply([&](const auto&... field) { (match(field), ...); }, T::fields());
    return slot;
}

template <class E> Slot appendItem(void* list) {
    auto& items = *static_cast<std::vector<E>*>(list);
    items.emplace_back();
    return Slot{&items.back(), &slotOps<E>(), nullptr};
}

template <class T> void setNumber(void* target, double value) {
    if constexpr (std::is_same_v<T, float>) {
        *static_cast<float*>(target) = jsonNumberToFloat(value);
    } else {
        *static_cast<T*>(target) = value;
    }
}

template <class T> constexpr SlotOps makeSlotOps() {
    if constexpr (std::is_same_v<T, bool>) {
        return {"true or false", [](void* t, bool v) { *static_cast<bool*>(t) = v; }};
    } else if constexpr (std::is_same_v<T, std::string>) {
        SlotOps ops{"text"};
        ops.onString = [](void* t, std::string_view v) { static_cast<std::string*>(t)->assign(v); };
        return ops;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        static_assert(sizeof(Int) <= sizeof(std::int64_t) && std::is_signed_v<Int>, "signed fields only");
        SlotOps ops{"integer"};
        ops.onInteger = [](void* t, std::int64_t v) {
            *static_cast<T*>(t) = static_cast<T>(
                checkedInteger(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
        };
        ops.onUnsigned = [](void* t, std::uint64_t v) {
            *static_cast<T*>(t) = static_cast<T>(checkedInteger(v, std::numeric_limits<Int>::max()));
        };
        return ops;
    } else if constexpr (std::is_floating_point_v<T>) {
        SlotOps ops{"number"};
        ops.onFloat = [](void* t, double v) { setNumber<T>(t, v); };
        ops.onInteger = [](void* t, std::int64_t v) { setNumber<T>(t, static_cast<double>(v)); };
        ops.onUnsigned = [](void* t, std::uint64_t v) { setNumber<T>(t, static_cast<double>(v)); };
        return ops;
    } else if constexpr (IsVector<T>::value) {
        SlotOps ops{"array"};
        ops.onArray = [](void* t, RecordReader& reader) {
            static_cast<T*>(t)->clear();
            reader.pushList(t, &appendItem<typename T::value_type>);
        };
        return ops;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Record = typename T::element_type;
        SlotOps ops{"object"};
        ops.onObject = [](void* t, RecordReader& reader) {
            auto& pointer = *static_cast<T*>(t);
            if (!pointer) {
                pointer = std::make_shared<Record>();
            }
            reader.pushRecord(pointer.get(), &findField<Record>);
        };
        return ops;
    } else {
        SlotOps ops{"object"};
        ops.onObject = [](void* t, RecordReader& reader) { reader.pushRecord(t, &findField<T>); };
        return ops;
    }
}

template <class T> const SlotOps& slotOps() {
    static constexpr SlotOps ops = makeSlotOps<T>();
    return ops;
}

} // namespace json_detail

/// Record to JSON and back for the save data. Stateless; any thread.
class JsonConversion {
public:
    /// The compact JSON of a record: members in field order, enumerations as integers,
    /// nested records as objects, lists as arrays.
    template <JsonRecord T> static std::string GetClassToJson(const T& obj) {
        std::string out;
        AppendClassToJson(out, obj);
        return out;
    }

    /// GetClassToJson appended to `out`; `sizeHint` (for example the size of the last such
    /// text) spares the buffer its growing steps.
    template <JsonRecord T>
    static void AppendClassToJson(std::string& out, const T& obj, std::size_t sizeHint = 0) {
        json_detail::JsonBuffer buffer(out, sizeHint);
        json_detail::writeRecord(buffer, obj);
        buffer.finish();
    }

    /// A new T read from JSON; a member the text lacks keeps the default a new T has.
    /// Throws JsonConversionError when the text is not JSON or a member has the wrong kind.
    template <JsonRecord T> static std::shared_ptr<T> JsonToClass(const std::string& _value) {
        auto result = std::make_shared<T>();
        json_detail::RecordReader::read(_value,
                                        json_detail::Slot{result.get(), &json_detail::slotOps<T>(), nullptr});
        return result;
    }
};

} // namespace VantyrGame
