/*
 * Plays sounds through SDL_mixer, with music and effects on separate channels of one mixer.
 * `openMixerAudio` starts the audio subsystem, opens the device and sets up the channels before it
 * creates the `MixerAudio` that later closes them. `load` decodes bytes into a chunk owned by a
 * `MixerSound`, and the play methods put that chunk on a channel. Volumes are kept as floats from
 * 0 to 1 and converted only when a channel is set.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Channel 0 carries the music track (a decoded chunk, so music loads from memory
// like every other sound); the rest play overlapping effects.
constexpr int kMusicChannel = 0;
// One channel is for music, which leaves 23 effects that can sound together.
constexpr int kChannels = 24;

// Maps 0..1 to SDL_mixer's integer scale, whose maximum is 128: 0.5 gives 64, and 1.7 is clamped
// to 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerSound final : public Sound {
public:
    // Takes ownership of `chunk`; copying is deleted so that it is freed once.
    MixerSound(std::string name, Mix_Chunk* chunk) : Sound(std::move(name)), chunk_(chunk) {}
    ~MixerSound() override { Mix_FreeChunk(chunk_); }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

class MixerAudio final : public AudioDevice {
public:
    MixerAudio() = default;
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        // The track is released by hand because members are destroyed only after this body, when
        // the mixer would already be closed.
        music_.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<Sound> load(std::string name, std::string_view bytes) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_mixer close `rw` itself, also when decoding fails.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            log::warning("sound '" + name + "' cannot be decoded: " + Mix_GetError());
            return nullptr;
        }
        return std::make_shared<MixerSound>(std::move(name), chunk);
    }

    void playEffect(const std::shared_ptr<Sound>& sound, float volume) override {
        // Gives null for an empty pointer and for a sound made by another backend; both are
        // ignored.
        auto* mixer = dynamic_cast<MixerSound*>(sound.get());
        if (!mixer) {
            return;
        }
        int channel = Mix_PlayChannel(-1, mixer->chunk(), 0);
        if (channel < 0) {
            // Every channel busy: the effect is dropped, as a phone would.
            return;
        }
        // Set after the start because the mixer picks the channel, which may still have the volume
        // of its previous effect.
        Mix_Volume(channel, mixVolume(volume * effectVolume_));
    }

    void stopEffects() override {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channel != kMusicChannel) {
                Mix_HaltChannel(channel);
            }
        }
    }

    void setEffectVolume(float volume) override { effectVolume_ = std::clamp(volume, 0.0f, 1.0f); }
    float effectVolume() const override { return effectVolume_; }

    void playMusic(const std::shared_ptr<Sound>& sound, bool loop) override {
        auto* mixer = dynamic_cast<MixerSound*>(sound.get());
        if (!mixer) {
            return;
        }
        // Halted before `music_` changes, since dropping the old track may free the chunk being
        // played.
        Mix_HaltChannel(kMusicChannel);
        music_ = sound;
        Mix_Volume(kMusicChannel, mixVolume(musicVolume_));
        // -1 repeats without end, 0 plays once.
        if (Mix_PlayChannel(kMusicChannel, mixer->chunk(), loop ? -1 : 0) < 0) {
            log::warning("music '" + sound->name() + "' cannot start: " + Mix_GetError());
            music_.reset();
        }
    }

    void stopMusic() override {
        Mix_HaltChannel(kMusicChannel);
        music_.reset();
    }

    void setMusicVolume(float volume) override {
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(kMusicChannel, mixVolume(musicVolume_));
    }
    float musicVolume() const override { return musicVolume_; }
    // A track that does not loop ends by itself while `music_` stays set, so the channel is asked
    // as well.
    bool musicPlaying() const override { return music_ && Mix_Playing(kMusicChannel) != 0; }
    std::string musicName() const override { return musicPlaying() ? music_->name() : std::string(); }
    bool silent() const override { return false; }

private:
    std::shared_ptr<Sound> music_;
    float effectVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

} // namespace

std::unique_ptr<AudioDevice> openMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("no sound device: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning(std::string("no sound device: ") + Mix_GetError());
        // Balances the init above; after success the destructor of `MixerAudio` does this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search when an effect asks for any free channel.
    Mix_ReserveChannels(kMusicChannel + 1);
    return std::make_unique<MixerAudio>();
}

} // namespace engine
