/*
 * Writes a 44-byte header followed by the samples, all through two little-endian helpers.
 */
#include "engine/audio/WavFile.h"

namespace engine {

std::string encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    // RIFF fields are little-endian whatever the machine is.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: 100 samples make 200 data
    // bytes, a size field of 236 and a file of 244.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(kChannels);
    put32(rate);
    // Bytes per second, 88200 at 44100 Hz; the next field is the bytes per sample frame.
    put32(rate * kChannels * kBytesPerSample);
    put16(kChannels * kBytesPerSample);
    put16(8 * kBytesPerSample);
    out += "data";
    put32(dataBytes);
    for (const std::int16_t sample : samples) {
        put16(static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace engine
