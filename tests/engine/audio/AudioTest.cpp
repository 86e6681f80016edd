/*
 * Runs the silent and the mixer audio backends through the same expectations: damaged sounds are
 * refused with a warning, and music at zero volume still counts as playing. Sounds are generated
 * in memory by toneWav(), so no asset files are needed. The silent backend also keeps a list of
 * requests, which lets the effect volumes be checked exactly.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A real mono 16-bit PCM WAV of a short tone.
std::string toneWav(int milliseconds) {
    const int rate = 22050;
    // Integer division drops a part sample: 200 ms gives 4410 samples, and 50 ms gives 1102 rather
    // than 1102.5.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * milliseconds / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.1));
    }
    return engine::encodeWav(samples, rate);
}

struct DamagedCase {
    const char* label;
    std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.label;
}

// Thirty bytes end inside the 44-byte header, so the RIFF mark is present but the format is
// incomplete and there are no samples.
std::string truncatedWav() {
    return toneWav(200).substr(0, 30);
}

class DamagedSoundTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSoundTest, SilentBackendRefusesItWithAWarning) {
    // The capture has to exist before load is called, or the warning would be missed.
    engine::LogCapture capture;
    engine::SilentAudio audio;
    EXPECT_EQ(audio.load("bad", GetParam().bytes), nullptr);
    EXPECT_TRUE(capture.contains("sound 'bad'", engine::LogLevel::Warning));
}

TEST_P(DamagedSoundTest, MixerBackendRefusesItWithAWarning) {
    auto audio = engine::openMixerAudio();
    // Stops the test here on failure, since the lines below use the pointer.
    ASSERT_NE(audio, nullptr) << "the dummy sound driver should open";
    engine::LogCapture capture;
    EXPECT_EQ(audio->load("bad", GetParam().bytes), nullptr);
    EXPECT_TRUE(capture.contains("sound 'bad'", engine::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Audio, DamagedSoundTest,
                         ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"text", "<html>404</html>"},
                                           DamagedCase{"truncated", truncatedWav()}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(SilentAudioTest, MusicMutedByVolumeKeepsRunning) {
    engine::SilentAudio audio;
    auto music = audio.load("bgm_home", toneWav(100));
    ASSERT_NE(music, nullptr);
    audio.playMusic(music, true);
    // Volume zero is not a stop: the music stays current and keeps its name until stopMusic clears
    // both.
    audio.setMusicVolume(0.0f);
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicName(), "bgm_home");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.musicName(), "");
}

TEST(SilentAudioTest, RecordsEffectsWithTheirEffectiveVolume) {
    engine::SilentAudio audio;
    auto click = audio.load("click", toneWav(50));
    audio.setEffectVolume(0.5f);
    audio.playEffect(click, 1.0f);
    audio.playEffect(click, 0.5f);
    audio.playEffect(nullptr);
    // Three calls leave two requests, because the null sound is not recorded; neither are the load
    // and the volume change. Each recorded volume is the effect volume times the call's own: 0.5 ×
    // 1.0 = 0.5, then 0.5 × 0.5 = 0.25.
    ASSERT_EQ(audio.requests().size(), 2u);
    EXPECT_EQ(audio.requests()[0].action, "effect");
    EXPECT_EQ(audio.requests()[0].sound, "click");
    EXPECT_FLOAT_EQ(audio.requests()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.requests()[1].volume, 0.25f);
}

TEST(SilentAudioTest, MissingFileGivesNone) {
    engine::LogCapture capture;
    engine::SilentAudio audio;
    EXPECT_EQ(audio.loadFile("/nonexistent/dir/click.wav"), nullptr);
    EXPECT_TRUE(capture.contains("click.wav", engine::LogLevel::Warning));
}

TEST(MixerAudioTest, PlaysOverlappingEffectsAndMutedMusicKeepsRunning) {
    auto audio = engine::openMixerAudio();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->silent());
    auto effect = audio->load("find", toneWav(300));
    auto music = audio->load("bgm_game", toneWav(300));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    audio->playEffect(effect);
    // The same sound is started again without stopping the first, so one loaded sound must serve
    // two plays at once.
    audio->playEffect(effect);
    audio->playMusic(music, true);
    audio->setMusicVolume(0.0f);
    EXPECT_TRUE(audio->musicPlaying());
    EXPECT_EQ(audio->musicName(), "bgm_game");
    audio->stopMusic();
    EXPECT_FALSE(audio->musicPlaying());
    audio->stopEffects();
}

} // namespace
