#include "game/data/SaveFileFormat.h"

#include "engine/platform/Md5.h"

#include <algorithm>

namespace VantyrGame::SaveFileFormat {
namespace {

std::vector<std::string_view> splitDroppingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = text.find(separator, from);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > from) {
            pieces.push_back(text.substr(from, end - from));
        }
        if (at == std::string_view::npos) {
            break;
        }
        from = at + separator.size();
    }
    return pieces;
}

std::string endLineText() {
    return std::string(dataEndKey) + std::string(splitStr) + std::string(dataEndKeyVal);
}

// Whether "key#value" stands anywhere in the text. The search goes from "#" to "#", the
// separator, which saved JSON never holds unescaped: a plain search would stop at every
// letter of the tree that the marker starts with.
bool containsMarker(std::string_view text, std::string_view key, std::string_view value) {
    for (std::size_t at = text.find(splitStr[0]); at != std::string_view::npos;
         at = text.find(splitStr[0], at + 1)) {
        if (at >= key.size() && text.substr(at - key.size(), key.size()) == key &&
            text.substr(at + 1, value.size()) == value) {
            return true;
        }
    }
    return false;
}

SaveEntries onlyStart() {
    return {{std::string(dataStartKey), std::string(dataStartKeyVal)}};
}

} // namespace

ParsedText parseKeyAndValue(std::string_view dataStr) {
    if (!containsMarker(dataStr, dataStartKey, dataStartKeyVal) ||
        !containsMarker(dataStr, dataEndKey, dataEndKeyVal)) {
        return {onlyStart(), false};
    }
    // The end line only closes the file: drop it with the line end before it.
    const std::string closing = std::string(endLine) + endLineText();
    std::string text;
    text.reserve(dataStr.size());
    std::size_t from = 0;
    for (std::size_t at = dataStr.find(closing); at != std::string_view::npos;
         at = dataStr.find(closing, from)) {
        text.append(dataStr.substr(from, at - from));
        from = at + closing.size();
    }
    text.append(dataStr.substr(from));

    ParsedText parsed;
    parsed.hadMarkers = true;
    for (std::string_view line : splitDroppingEmpty(text, endLine)) {
        const auto pieces = splitDroppingEmpty(line, splitStr);
        if (pieces.size() >= 2) {
            setEntry(parsed.entries, pieces[0], std::string(pieces[1]));
        }
    }
    return parsed;
}

std::string SerializeToString(const SaveEntries& saveKeyAndVal) {
    if (saveKeyAndVal.empty()) {
        return {};
    }
    // The text is written in one pass into a buffer of its final size: the tree's line is
    // most of a save, and copying or regrowing it would cost as much as writing it.
    const auto isStart = [](const auto& entry) { return entry.first == dataStartKey; };
    const auto isEnd = [](const auto& entry) { return entry.first == dataEndKey; };
    const bool hasStart = std::any_of(saveKeyAndVal.begin(), saveKeyAndVal.end(), isStart);
    const std::size_t startLineSize = dataStartKey.size() + splitStr.size() + dataStartKeyVal.size();
    std::size_t size = dataEndKey.size() + splitStr.size() + dataEndKeyVal.size() +
                       (hasStart ? 0 : startLineSize + endLine.size());
    for (const auto& entry : saveKeyAndVal) {
        if (isStart(entry)) {
            size += startLineSize + endLine.size();
        } else if (!isEnd(entry)) {
            size += entry.first.size() + splitStr.size() + entry.second.size() + endLine.size();
        }
    }
    std::string text;
    text.reserve(size);
    const auto addLine = [&](std::string_view key, std::string_view value) {
        text += key;
        text += splitStr;
        text += value;
        text += endLine;
    };
    // "start" keeps its place (or comes after the others when missing); the end line must
    // close the file, wherever a stray "end" entry stood.
    for (const auto& [key, value] : saveKeyAndVal) {
        if (key == dataStartKey) {
            addLine(dataStartKey, dataStartKeyVal);
        } else if (key != dataEndKey) {
            addLine(key, value);
        }
    }
    if (!hasStart) {
        addLine(dataStartKey, dataStartKeyVal);
    }
    text += dataEndKey;
    text += splitStr;
    text += dataEndKeyVal;
    return text;
}

std::string createMD5Hash(std::string_view input) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char byte : engine::md5Digest(input)) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}

void Encrypt(std::string& data) {
    std::size_t keyIndex = 0;
    for (char& byte : data) {
        byte = static_cast<char>(byte ^ encryptKey[keyIndex]);
        keyIndex = (keyIndex + 1) % encryptKey.size();
    }
}

bool setEntry(SaveEntries& entries, std::string_view key, std::string value) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != entries.end()) {
        it->second = std::move(value);
        return false;
    }
    entries.emplace_back(std::string(key), std::move(value));
    return true;
}

const std::string* findEntry(const SaveEntries& entries, std::string_view key) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    return it == entries.end() ? nullptr : &it->second;
}

bool eraseEntry(SaveEntries& entries, std::string_view key) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == entries.end()) {
        return false;
    }
    entries.erase(it);
    return true;
}

} // namespace VantyrGame::SaveFileFormat
