/*
 * Reads the whole file into memory and leaves decoding to the backend's `load`; the sound is named
 * without its folder.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

std::shared_ptr<Sound> AudioDevice::loadFile(const std::filesystem::path& file) {
    auto bytes = paths::readFile(file);
    if (!bytes) {
        log::warning("sound file cannot be read: " + file.string());
        return nullptr;
    }
    return load(file.filename().string(), *bytes);
}

} // namespace engine
