/*
 * Plays effects and music on the device given to Init, which must run first: until then no sound
 * is played. A play by id checks the player's setting, gets a load request from the factory and
 * plays the sound in that request's completion callback. The device and the decoded sounds sit in
 * a State shared with those callbacks.
 */
#include "game/shell/AudioManager.h"

#include "engine/platform/Log.h"

namespace VantyrGame {

void AudioManager::Init(engine::AudioDevice& device, std::shared_ptr<SettingDataAsset> settings,
                        AudioFactory factory) {
    state_->device = &device;
    settingDataAsset = std::move(settings);
    factory_.emplace(std::move(factory));
}

std::shared_ptr<engine::Sound>
AudioManager::State::soundOf(const engine::AsyncOperation<engine::AssetPtr>& op) {
    if (!op.succeeded() || !op.result() || device == nullptr) {
        return nullptr;
    }
    const engine::LoadedAsset& asset = *op.result();
    // One load per name serves every play; decode it once as well.
    auto& sound = decoded[asset.key];
    // Empty on the first play of this key, or after a decode that gave no sound; the latter is
    // tried again on the next play.
    if (!sound) {
        sound = device->load(asset.key, asset.bytes);
    }
    return sound;
}

void AudioManager::PlayOneShot(int clipId) {
    // The setting is read when the play is asked for, not again when its load completes.
    if (!settingDataAsset || !settingDataAsset->isOpenSound || !factory_) {
        return;
    }
    PlayEffectMusic(factory_->GetAduioSourceHandle(clipId));
}

void AudioManager::PlayBGM(int clipID) {
    if (!settingDataAsset || !settingDataAsset->isOpenMusic || !factory_) {
        return;
    }
    PlayBackGroundMusic(factory_->GetAduioBgSourceHandle(clipID));
}

void AudioManager::PlayEffectMusic(const engine::AsyncOperation<engine::AssetPtr>& _audioClipHandle, float) {
    // The callback captures only a weak pointer, so a pending load does not keep the State alive
    // after the manager.
    _audioClipHandle.onCompleted([weak = std::weak_ptr<State>(state_)](const auto& op) {
        auto state = weak.lock();
        if (!state) {
            return;
        }
        if (auto sound = state->soundOf(op)) {
            state->device->playEffect(sound);
        }
    });
}

void AudioManager::PlayBackGroundMusic(const engine::AsyncOperation<engine::AssetPtr>& _audioClipHandle,
                                       float) {
    _audioClipHandle.onCompleted([weak = std::weak_ptr<State>(state_)](const auto& op) {
        auto state = weak.lock();
        if (!state) {
            return;
        }
        if (auto sound = state->soundOf(op)) {
            state->device->playMusic(sound, true);
        }
    });
}

void AudioManager::PlayOneShot(const std::shared_ptr<engine::Sound>& clip) {
    if (clip && state_->device && settingDataAsset && settingDataAsset->isOpenSound) {
        state_->device->playEffect(clip);
    }
}

void AudioManager::PlayBGM(const std::shared_ptr<engine::Sound>& clip) {
    if (clip && state_->device && settingDataAsset && settingDataAsset->isOpenMusic) {
        state_->device->playMusic(clip, true);
    }
}

void AudioManager::StopBGM() {
    if (state_->device) {
        state_->device->stopMusic();
    }
}

void AudioManager::UpdateAudioState() {
    if (state_->device && settingDataAsset) {
        // Only the volume changes here: a track that PlayBGM refused while music was off is not
        // started by switching music on.
        state_->device->setMusicVolume(settingDataAsset->isOpenMusic ? 1.0f : 0.0f);
    }
}

} // namespace VantyrGame
