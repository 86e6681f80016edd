#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A decoded sound shared by whoever plays it; the device that loaded it must outlive it.
class Sound {
public:
    virtual ~Sound() = default;
    /// The name it was loaded under (asset key or file name), for logs and tests.
    const std::string& name() const { return name_; }

protected:
    explicit Sound(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

/// The two sound players a phone offers: one-shot effects that may overlap, and one
/// looping music track whose volume can drop to zero while it keeps running. Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Decodes a WAV, OGG, MP3 or FLAC held in memory; logs and gives none when the bytes are damaged.
    virtual std::shared_ptr<Sound> load(std::string name, std::string_view bytes) = 0;
    /// Reads and decodes a sound file; logs and gives none when it is missing or damaged.
    std::shared_ptr<Sound> loadFile(const std::filesystem::path& file);

    /// Starts a one-shot effect at volume 0..1 (times the effect volume); overlapping plays are fine.
    virtual void playEffect(const std::shared_ptr<Sound>& sound, float volume = 1.0f) = 0;
    /// Stops every effect that is still sounding.
    virtual void stopEffects() = 0;
    /// Volume 0..1 applied to effects started from now on.
    virtual void setEffectVolume(float volume) = 0;
    virtual float effectVolume() const = 0;

    /// Replaces the music track and starts it; `loop` repeats it for ever.
    virtual void playMusic(const std::shared_ptr<Sound>& sound, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    /// Volume 0..1 of the music; 0 mutes it while it keeps running.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    /// True while a music track is running (muted or not).
    virtual bool musicPlaying() const = 0;
    /// The name of the running track, empty when none runs.
    virtual std::string musicName() const = 0;

    /// True for the backend without a sound device.
    virtual bool silent() const = 0;
};

/// Opens the sound device through SDL_mixer; logs and gives none when no device opens.
std::unique_ptr<AudioDevice> openMixerAudio();

} // namespace engine
