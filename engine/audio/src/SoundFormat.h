#pragma once

#include <string_view>

namespace engine::audio_detail {

/// True when the bytes start like one of the containers SDL_mixer decodes (WAV, OGG, MP3, FLAC).
bool looksLikeSound(std::string_view bytes);

} // namespace engine::audio_detail
