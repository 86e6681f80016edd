// The save file's text parser: any bytes give entries that write back to a file that
// parses to the same entries, and the hash and cipher take any bytes.
#include "game/data/SaveFileFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VantyrGame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SaveFileFormat::ParsedText parsed = SaveFileFormat::parseKeyAndValue(text);
    if (parsed.entries.empty() || parsed.entries.front().first.empty()) {
        std::abort();
    }
    const std::string written = SaveFileFormat::SerializeToString(parsed.entries);
    const SaveFileFormat::ParsedText reread = SaveFileFormat::parseKeyAndValue(written);
    if (!reread.hadMarkers || SaveFileFormat::SerializeToString(reread.entries) != written) {
        std::abort();
    }
    std::string scrambled = text;
    SaveFileFormat::Encrypt(scrambled);
    SaveFileFormat::Encrypt(scrambled);
    if (scrambled != text || SaveFileFormat::createMD5Hash(text).size() != 32) {
        std::abort();
    }
    return 0;
}
