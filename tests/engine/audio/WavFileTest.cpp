/*
 * Checks the WAV encoder from two sides: header fields are read straight from the bytes at their
 * fixed offsets, and SDL decodes the whole to compare the samples.
 */
#include "engine/audio/WavFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads four bytes, lowest first, by starting from the last: 40 1F 00 00 in hex gives 0x1F40, or
// 8000. The unsigned cast stops bytes above 7F from spreading their sign. The caller must leave
// four bytes from the offset.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// SDL reads the file back as the players will: same format, rate and samples.
TEST(WavFile, DecodesBackToTheSamplesAtTheirRate) {
    // Covers both ends of the range, and values whose two bytes differ, so swapped bytes would
    // show.
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 0x1234, -0x1234};
    const std::string bytes = engine::encodeWav(samples, 22050);
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first eight bytes: 58 in all here, so 50.
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 40), samples.size() * 2);

    SDL_AudioSpec readBack{};
    Uint8* decoded = nullptr;
    Uint32 length = 0;
    // SDL reads from bytes without copying, so that string must outlive the call; the 1 makes SDL
    // close the reader itself.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &readBack,
                             &decoded, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(readBack.freq, 22050);
    EXPECT_EQ(readBack.channels, 1);
    EXPECT_EQ(readBack.format, AUDIO_S16LSB);
    ASSERT_EQ(length, samples.size() * 2);
    std::vector<std::int16_t> back(samples.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        back[i] = static_cast<std::int16_t>(decoded[2 * i] | (decoded[2 * i + 1] << 8));
    }
    SDL_FreeWAV(decoded);
    EXPECT_EQ(back, samples);
}

TEST(WavFile, NoSamplesIsAHeaderOnly) {
    const std::string bytes = engine::encodeWav({}, 8000);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(le32(bytes, 24), 8000u);
    // Bytes per second: 8000 samples of two bytes in one channel.
    EXPECT_EQ(le32(bytes, 28), 16000u);
    EXPECT_EQ(le32(bytes, 40), 0u);
}

} // namespace
