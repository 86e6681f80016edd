#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// The bytes of a mono 16-bit PCM WAV file holding `samples` at `sampleRate` Hz: the form the
/// content pipeline writes every sound in and the form tests feed the players. Pure; any thread.
std::string encodeWav(std::span<const std::int16_t> samples, int sampleRate);

} // namespace engine
