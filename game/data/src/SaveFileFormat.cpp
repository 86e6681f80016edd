#include "game/data/SaveFileFormat.h"

#include <algorithm>
#include <openssl/evp.h>
#include <stdexcept>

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

std::string startLineText() {
    return std::string(dataStartKey) + std::string(splitStr) + std::string(dataStartKeyVal);
}
std::string endLineText() {
    return std::string(dataEndKey) + std::string(splitStr) + std::string(dataEndKeyVal);
}

SaveEntries onlyStart() {
    return {{std::string(dataStartKey), std::string(dataStartKeyVal)}};
}

} // namespace

ParsedText parseKeyAndValue(std::string_view dataStr) {
    const std::string startLine = startLineText();
    const std::string endMarker = endLineText();
    if (dataStr.find(startLine) == std::string_view::npos ||
        dataStr.find(endMarker) == std::string_view::npos) {
        return {onlyStart(), false};
    }
    // The end line only closes the file: drop it with the line end before it.
    const std::string closing = std::string(endLine) + endMarker;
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

std::string SerializeToString(SaveEntries saveKeyAndVal) {
    if (saveKeyAndVal.empty()) {
        return {};
    }
    setEntry(saveKeyAndVal, dataStartKey, std::string(dataStartKeyVal));
    // The end line must close the file, wherever a stray "end" entry stood.
    eraseEntry(saveKeyAndVal, dataEndKey);
    saveKeyAndVal.emplace_back(std::string(dataEndKey), std::string(dataEndKeyVal));
    std::string text;
    for (const auto& [key, value] : saveKeyAndVal) {
        if (!text.empty()) {
            text += endLine;
        }
        text += key;
        text += splitStr;
        text += value;
    }
    return text;
}

std::string createMD5Hash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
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
