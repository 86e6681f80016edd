#include "SoundFormat.h"

namespace engine::audio_detail {

bool looksLikeSound(std::string_view bytes) {
    auto startsWith = [&](std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size() && bytes.substr(at, magic.size()) == magic;
    };
    if (startsWith("RIFF") && startsWith("WAVE", 8)) {
        return bytes.size() > 44;
    }
    if (startsWith("OggS") || startsWith("fLaC") || startsWith("ID3")) {
        return true;
    }
    // A bare MPEG audio frame starts with an 11-bit sync word.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

} // namespace engine::audio_detail
