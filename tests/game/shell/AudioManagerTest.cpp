/*
 * Checks how the audio manager turns table ids and user settings into playback, using short
 * generated sounds served from a pack on disk. A test sets the settings, initialises the manager
 * with a device, asks for sounds by id and calls settle, because playback by id starts after an
 * asynchronous load. The silent device records what it was asked to play, and requests() turns
 * that record into short strings to compare. The last test repeats the main path on the mixer
 * device.
 */
#include "PackServer.h"

#include "engine/assets/AssetSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/Log.h"
#include "game/content/AssetLoader.h"
#include "game/shell/AudioManager.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using VantyrGame::AudioManager;
using VantyrGame::SettingDataAsset;

/// A real, short WAV: 16-bit mono PCM at 8 kHz, `millis` long, a square wave.
std::string wavBytes(int millis) {
    constexpr int kRate = 8000;
    // Multiplying before dividing keeps the integer result exact: 200 ms gives 8000 * 200 / 1000 =
    // 1600 samples, and 50 ms gives 400.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate * millis / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The sign changes after 20 samples, so one wave takes 40 samples, which is 200 Hz at this
        // rate. The level of 0x2000 is a quarter of the 16-bit range.
        samples[i] = static_cast<std::int16_t>((i / 20) % 2 ? 0x2000 : -0x2000);
    }
    return engine::encodeWav(samples, kRate);
}

// The sounds of the audio table served from a real content pack through the process-wide
// asset system and the game's asset loader.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::make_unique<testsupport::TempFolder>(std::string("diff-audio-") + info->name());
        folder = scratch->path();
        prefix = std::string(info->name()) + "/";
        testsupport::TestPack pack;
        for (auto [key, file] : {std::pair{"Audio/bgm_home", "audio/bgm_home.wav"},
                                 std::pair{"Audio/bgm_level", "audio/bgm_level.wav"},
                                 std::pair{"Audio/click", "audio/click.wav"}}) {
            pack.addFile(file, wavBytes(200));
            pack.addEntry(prefix + key, "audio", file);
        }
        // The damaged sound has a proper entry and a file, so it is found like the others and
        // fails when its content is read as audio.
        pack.addFile("audio/broken.wav", "this is no sound");
        pack.addEntry(prefix + "Audio/broken", "audio", "audio/broken.wav");
        pack.writeTo(folder / "pack");
        // The process-wide asset system is replaced by one that caches in this test's own folder,
        // so no file cached by another test is used.
        engine::AssetSystem::replaceInstance(std::make_unique<engine::AssetSystem>(folder / "cache"));
        engine::AssetSystem::instance().setContentAddress("file://" + (folder / "pack").string());
        auto init = engine::AssetSystem::instance().initialize();
        // The catalog has to be ready before a sound is asked for. Being done and having succeeded
        // are checked apart, so a timeout and a failed load give different messages.
        ASSERT_TRUE(testsupport::pumpUntil([&] { return init.isDone(); }));
        ASSERT_TRUE(init.succeeded()) << init.error();

        // The names here carry no test prefix; the factory's loadPath supplies it. Id 1 thus loads
        // prefix + "Audio/bgm_home", the key registered above.
        table.audioTable = {
            {1, "Audio/bgm_home"}, {2, "Audio/bgm_level"}, {3, "Audio/click"}, {4, "Audio/broken"}};
        settings = std::make_shared<SettingDataAsset>();
    }

    // Each test's sounds lie under its own prefix, so no load finished by an earlier test of
    // the process is found in the asset loader's cache.
    VantyrGame::AudioFactory factory() {
        VantyrGame::AudioFactory made([this] { return &table; },
                                      [this](const std::string& name) {
                                          // Counts the calls that reach the loader, including
                                          // those it answers from its cache.
                                          ++loadRequests;
                                          return VantyrGame::AssetLoader::LoadAudioAssetAsync(name);
                                      });
        made.loadPath = prefix;
        return made;
    }

    // Left to the tests because they choose the device, and some need other settings or another
    // factory.
    void init(engine::AudioDevice& device) { audio.Init(device, settings, factory()); }

    // Lets pending loads finish and their results take effect. A failed load also counts as done,
    // so this works for the damaged sound, and with no handles in the cache the wait ends at once.
    void settle() {
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            for (const auto& [name, op] : VantyrGame::AssetLoader::cacheHandles()) {
                if (!op.isDone()) {
                    return false;
                }
            }
            return true;
        }));
        // Runs what is still queued for the main thread, so that playback started by a finished
        // load is recorded before the test looks.
        engine::MainThreadQueue::instance().drain();
    }

    // Gives one string per recorded request without the test's prefix, such as
    // "effect:Audio/click" or "music:Audio/bgm_home:loop". A name that lacks the prefix is kept
    // whole.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& r : silent.requests()) {
            std::string sound = r.sound.rfind(prefix, 0) == 0 ? r.sound.substr(prefix.size()) : r.sound;
            out.push_back(r.action + ":" + sound + (r.loop ? ":loop" : ""));
        }
        return out;
    }

    std::unique_ptr<testsupport::TempFolder> scratch;
    fs::path folder;
    std::string prefix;
    int loadRequests = 0;
    VantyrGame::AudioCFGDataAsset table;
    std::shared_ptr<SettingDataAsset> settings;
    engine::SilentAudio silent;
    // Declared last and so destroyed first, while the table, the settings and the silent device
    // above still exist.
    AudioManager audio;
};

TEST_F(AudioManagerTest, SoundOffLoadsAndPlaysNothing) {
    settings->isOpenSound = false;
    init(silent);
    audio.PlayOneShot(3);
    settle();
    // Zero requests shows that the setting is looked at before loading, not just before playing.
    EXPECT_EQ(loadRequests, 0);
    EXPECT_TRUE(silent.requests().empty());
}

TEST_F(AudioManagerTest, EffectsShareOneLoadPerNameAndOverlap) {
    init(silent);
    audio.PlayOneShot(3);
    audio.PlayOneShot(3);
    EXPECT_TRUE(silent.requests().empty()) << "effects wait for their load";
    settle();
    // Both calls reach the loader, but they share one cached handle, and each still gives an
    // effect of its own.
    EXPECT_EQ(loadRequests, 2);
    EXPECT_EQ(VantyrGame::AssetLoader::cacheHandles().count(prefix + "Audio/click"), 1u);
    EXPECT_EQ(requests(), (std::vector<std::string>{"effect:Audio/click", "effect:Audio/click"}));
}

TEST_F(AudioManagerTest, MusicLoopsAndTheNextTrackReplacesIt) {
    init(silent);
    audio.PlayBGM(1);
    // Settling between the two tracks lets the first one really start, so the second has something
    // to replace.
    settle();
    EXPECT_EQ(silent.musicName(), prefix + "Audio/bgm_home");
    audio.PlayBGM(2);
    settle();
    EXPECT_EQ(silent.musicName(), prefix + "Audio/bgm_level");
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"music:Audio/bgm_home:loop", "music:Audio/bgm_level:loop"}));
    audio.StopBGM();
    EXPECT_FALSE(silent.musicPlaying());
}

TEST_F(AudioManagerTest, MusicOffMutesButKeepsTheMusicRunning) {
    init(silent);
    audio.UpdateAudioState();
    audio.PlayBGM(1);
    settle();
    settings->isOpenMusic = false;
    audio.UpdateAudioState();
    EXPECT_TRUE(silent.musicPlaying());
    EXPECT_EQ(silent.musicVolume(), 0.0f);

    // With music off, the request for track 2 is dropped, not kept for later.
    audio.UpdateAudioState();
    audio.PlayBGM(2);
    settle();
    EXPECT_EQ(silent.musicName(), prefix + "Audio/bgm_home")
        << "entering a level with music off changes nothing";

    // Turning music on again restores the volume of the track that kept running, which is still
    // the home music.
    settings->isOpenMusic = true;
    audio.UpdateAudioState();
    EXPECT_EQ(silent.musicVolume(), 1.0f);
    EXPECT_EQ(silent.musicName(), prefix + "Audio/bgm_home");
}

TEST_F(AudioManagerTest, MissingIdLogsItAndPlaysNothing) {
    init(silent);
    // The capture starts after init, so the message found must come from the request below.
    engine::LogCapture capture;
    audio.PlayOneShot(99);
    settle();
    EXPECT_TRUE(capture.contains("未找到对应的音效值，ID:99", engine::LogLevel::Error));
    EXPECT_TRUE(silent.requests().empty());
}

TEST_F(AudioManagerTest, NoTableYetCountsAsAMissingId) {
    // The factory's table getter returns null and no loader is given. No settle is needed, as the
    // error is logged during the call itself.
    audio.Init(silent, settings, VantyrGame::AudioFactory([] { return nullptr; }));
    engine::LogCapture capture;
    audio.PlayOneShot(3);
    EXPECT_TRUE(capture.contains("未找到对应的音效值，ID:3", engine::LogLevel::Error));
}

TEST_F(AudioManagerTest, DamagedSoundPlaysNothing) {
    init(silent);
    // Id 4 is in the table, so the lookup succeeds and it is the load that fails.
    audio.PlayOneShot(4);
    settle();
    EXPECT_TRUE(silent.requests().empty());
}

TEST_F(AudioManagerTest, LoadFinishingAfterTheManagerIsGonePlaysNothing) {
    {
        // The manager dies at the end of this block with an effect and a track still requested.
        // The device outlives it, so a late playback would be recorded and fail the test.
        AudioManager shortLived;
        shortLived.Init(silent, settings, factory());
        shortLived.PlayOneShot(3);
        shortLived.PlayBGM(1);
    }
    settle();
    EXPECT_TRUE(silent.requests().empty());
}

TEST_F(AudioManagerTest, ALoadedSoundPlaysDirectlyUnderTheSameSettings) {
    init(silent);
    // The device makes this sound itself, so no asset load is involved and the requests can be
    // checked without settling.
    auto sound = silent.load("Audio/direct", wavBytes(50));
    ASSERT_NE(sound, nullptr);
    audio.PlayOneShot(sound);
    audio.PlayBGM(sound);
    settings->isOpenSound = false;
    settings->isOpenMusic = false;
    // These two calls come after both settings are off and add nothing, which leaves two requests
    // out of four calls.
    audio.PlayOneShot(sound);
    audio.PlayBGM(sound);
    EXPECT_EQ(requests(), (std::vector<std::string>{"effect:Audio/direct", "music:Audio/direct:loop"}));
}

// The SDL_mixer backend on the dummy driver: decoded for real, music muted while running.
TEST_F(AudioManagerTest, MixerBackendPlaysAndMutesMusicOnTheDummyDriver) {
    auto mixer = engine::openMixerAudio();
    ASSERT_NE(mixer, nullptr) << "the dummy audio driver must open";
    init(*mixer);
    audio.PlayOneShot(3);
    audio.PlayOneShot(3);
    audio.PlayBGM(1);
    settle();
    EXPECT_TRUE(mixer->musicPlaying());
    EXPECT_EQ(mixer->musicName(), prefix + "Audio/bgm_home");
    settings->isOpenMusic = false;
    audio.UpdateAudioState();
    EXPECT_EQ(mixer->musicVolume(), 0.0f);
    // Muting leaves the track playing at volume zero; StopBGM below is what ends it.
    EXPECT_TRUE(mixer->musicPlaying());
    audio.StopBGM();
    EXPECT_FALSE(mixer->musicPlaying());
}

} // namespace
