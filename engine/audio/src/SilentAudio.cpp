/*
 * Stands in for a real device by keeping volumes and the current track and appending play and stop
 * requests to a list. Volume setters add no entry; their effect shows in the volume of later
 * requests.
 */
#include "engine/audio/SilentAudio.h"

#include "SoundFormat.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {
namespace {

class SilentSound final : public Sound {
public:
    explicit SilentSound(std::string name) : Sound(std::move(name)) {}
};

} // namespace

std::shared_ptr<Sound> SilentAudio::load(std::string name, std::string_view bytes) {
    // Without a decoder at hand the container signature is checked, so a damaged
    // download fails here as it would on a real device.
    if (!audio_detail::looksLikeSound(bytes)) {
        log::warning("sound '" + name + "' is not a sound file (" + std::to_string(bytes.size()) + " bytes)");
        return nullptr;
    }
    return std::make_shared<SilentSound>(std::move(name));
}

void SilentAudio::playEffect(const std::shared_ptr<Sound>& sound, float volume) {
    if (!sound) {
        return;
    }
    // Records the volume as it would be heard: 0.5 at an effect volume of 0.5 is noted as 0.25.
    requests_.push_back({"effect", sound->name(), std::clamp(volume, 0.0f, 1.0f) * effectVolume_, false});
}

void SilentAudio::stopEffects() {
    requests_.push_back({"stop-effects", {}, 0.0f, false});
}

void SilentAudio::setEffectVolume(float volume) {
    effectVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudio::playMusic(const std::shared_ptr<Sound>& sound, bool loop) {
    if (!sound) {
        return;
    }
    // The track counts as playing until `stopMusic` or a replacement, even without `loop`, as no
    // time passes here.
    music_ = sound;
    requests_.push_back({"music", sound->name(), musicVolume_, loop});
}

void SilentAudio::stopMusic() {
    music_.reset();
    requests_.push_back({"stop-music", {}, 0.0f, false});
}

void SilentAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace engine
