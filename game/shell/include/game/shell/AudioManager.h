#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "game/data/SettingDataAsset.h"
#include "game/shell/AudioFactory.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VantyrGame {

/// Sound effects and background music by id, each only while the player's matching
/// setting is on. A component of the game manager's object (or a plain member); main
/// thread only. Loads that finish after the manager is gone play nothing.
class AudioManager : public engine::Component {
public:
    /// Takes the sound device (which must outlive the manager), the settings record (kept
    /// for the whole run, as taken here) and the factory; music loops from now on.
    void Init(engine::AudioDevice& device, std::shared_ptr<SettingDataAsset> settings, AudioFactory factory);

    /// With sound on: loads the id's sound (or reuses its load) and plays it once.
    void PlayOneShot(int clipId);
    /// With music on: loads the id's sound and makes it the looping music.
    void PlayBGM(int clipID);
    /// Plays the sound once when the load succeeds; `_volue` is not used.
    void PlayEffectMusic(const engine::AsyncOperation<engine::AssetPtr>& _audioClipHandle,
                         float _volue = 1.0f);
    /// Makes the sound the music and starts it when the load succeeds; `_volue` is not used.
    void PlayBackGroundMusic(const engine::AsyncOperation<engine::AssetPtr>& _audioClipHandle,
                             float _volue = 1.0f);
    /// Plays an already loaded sound once (with sound on).
    void PlayOneShot(const std::shared_ptr<engine::Sound>& clip);
    /// Makes an already loaded sound the music (with music on).
    void PlayBGM(const std::shared_ptr<engine::Sound>& clip);
    void StopBGM();
    /// Music volume 1 with music on, else 0; the music keeps running either way.
    void UpdateAudioState();

    std::shared_ptr<SettingDataAsset> settingDataAsset;

private:
    struct State {
        engine::AudioDevice* device = nullptr;
        std::map<std::string, std::shared_ptr<engine::Sound>> decoded;
        std::shared_ptr<engine::Sound> soundOf(const engine::AsyncOperation<engine::AssetPtr>& op);
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::optional<AudioFactory> factory_;
};

} // namespace VantyrGame
