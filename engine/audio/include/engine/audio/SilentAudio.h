#pragma once

#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

/// The backend without a sound device (headless runs, tests, machines without sound):
/// it plays nothing but keeps the players' state and records every request, so tests
/// can check what the game asked for. Main thread only.
class SilentAudio final : public AudioDevice {
public:
    /// One request as the game made it.
    struct Request {
        std::string action; ///< "effect", "stop-effects", "music", "stop-music"
        std::string sound;  ///< the sound's name where the action has one
        float volume = 1.0f;
        bool loop = false;
    };

    std::shared_ptr<Sound> load(std::string name, std::string_view bytes) override;
    void playEffect(const std::shared_ptr<Sound>& sound, float volume = 1.0f) override;
    void stopEffects() override;
    void setEffectVolume(float volume) override;
    float effectVolume() const override { return effectVolume_; }
    void playMusic(const std::shared_ptr<Sound>& sound, bool loop = true) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    bool musicPlaying() const override { return music_ != nullptr; }
    std::string musicName() const override { return music_ ? music_->name() : std::string(); }
    bool silent() const override { return true; }

    /// Every request since construction, oldest first.
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
    std::shared_ptr<Sound> music_;
    float effectVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

} // namespace engine
