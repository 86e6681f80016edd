#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VantyrGame {

/// The save file's entries in file order; keys are unique.
using SaveEntries = std::vector<std::pair<std::string, std::string>>;

/// The text format of the save file: "key#value" lines joined by "\r\n" between the
/// "start#startData" and "end#endData" lines. Pure functions; any thread.
namespace SaveFileFormat {

inline constexpr std::string_view splitStr = "#";
inline constexpr std::string_view endLine = "\r\n";
inline constexpr std::string_view dataStartKey = "start";
inline constexpr std::string_view dataStartKeyVal = "startData";
inline constexpr std::string_view dataEndKey = "end";
inline constexpr std::string_view dataEndKeyVal = "endData";
inline constexpr std::string_view encryptKey = "qmvtz";

/// What a file's text held.
struct ParsedText {
    SaveEntries entries;
    /// False when the text lacked a marker line and so counted as empty.
    bool hadMarkers = false;
};

/// The entries of a file's text. A text without both marker lines counts as empty (only
/// "start"); lines without a key, a "#" or a value are skipped; anything after a second
/// "#" on a line is dropped; a key met again keeps its first place and takes the later value.
ParsedText parseKeyAndValue(std::string_view dataStr);

/// The file text for the entries: "start" first (or where it already stands), "end" last,
/// no line end after the last line. Empty entries give an empty text.
std::string SerializeToString(const SaveEntries& saveKeyAndVal);

/// MD5 of the bytes as 32 upper-case hexadecimal digits.
std::string createMD5Hash(std::string_view input);

/// XORs every byte with the key "qmvtz", cycling from the first byte; its own inverse.
void Encrypt(std::string& data);

/// Sets a key's value, appending the key when it is new; true when the key was new.
bool setEntry(SaveEntries& entries, std::string_view key, std::string value);
/// The entry's value, or nullptr when the key is absent. The pointer lives until the next change.
const std::string* findEntry(const SaveEntries& entries, std::string_view key);
/// Removes the key; true when it was there.
bool eraseEntry(SaveEntries& entries, std::string_view key);

} // namespace SaveFileFormat
} // namespace VantyrGame
