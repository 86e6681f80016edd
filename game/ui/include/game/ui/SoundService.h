#pragma once

namespace VantyrGame {

/// Sound, music and vibration of the running game. Main thread only.
class SoundService {
public:
    virtual ~SoundService() = default;
    /// The one-shot sound of the audio table's id.
    virtual void Play(int id) = 0;
    /// Brings the music volume in line with the setting, then plays the track.
    virtual void PlayBGM(int id) = 0;
    /// Stops the music.
    virtual void StopBGM() = 0;
    /// Brings both volumes in line with the player's settings.
    virtual void UpdateAudioState() = 0;
    /// The success or failure vibration, only while the player's vibration setting is on.
    virtual void Vibrate(bool success) = 0;
};

/// Without a game nothing sounds.
class NullSoundService : public SoundService {
public:
    void Play(int) override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void UpdateAudioState() override {}
    void Vibrate(bool) override {}
};

/// The installed sound (SetServices), else the null form. Main thread only.
SoundService& Sounds();

} // namespace VantyrGame
