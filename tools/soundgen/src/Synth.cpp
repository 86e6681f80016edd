/*
 * Mixes notes into a buffer of float samples and converts the result to 16-bit WAV data. For each
 * sample, addNote multiplies a waveform by an envelope and adds the product to what is already
 * there, so notes may overlap and exceed 1.0 freely. encodeWav brings the sum back into range at
 * the end.
 */
#include "Synth.h"

#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>

namespace tools::soundgen {
namespace {

// Every voice starts at 0 and rises over a short ramp, which avoids a click at the onset; a bell
// reaches full level after 1/400 s. The decays scale with the length, so a bell ends at exp(-5),
// below one percent.
double envelope(Voice voice, double t, double length) {
    switch (voice) {
    case Voice::Bell:
        return std::exp(-t * 5.0 / length) * std::min(1.0, t * 400);
    case Voice::Pluck:
        return std::exp(-t * 7.0 / length) * std::min(1.0, t * 600);
    case Voice::Pad: {
        const double attack = std::min(1.0, t / (0.3 * length));
        const double release = std::min(1.0, (length - t) / (0.35 * length));
        return std::max(0.0, std::min(attack, release));
    }
    case Voice::Buzz:
        return std::min(1.0, t * 200) * std::max(0.0, 1.0 - t / length);
    case Voice::Blip:
        return std::exp(-t * 9.0 / length) * std::min(1.0, t * 1000);
    }
    return 0;
}

double wave(Voice voice, double phase, double t) {
    const double s1 = std::sin(phase);
    switch (voice) {
    case Voice::Bell:
        return 0.7 * s1 + 0.2 * std::sin(2.76 * phase) * std::exp(-t * 8) +
               0.1 * std::sin(5.4 * phase) * std::exp(-t * 14);
    case Voice::Pluck:
        return 0.75 * s1 + 0.2 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
    case Voice::Pad:
        return 0.6 * s1 + 0.25 * std::sin(phase * 1.003 + 0.5) + 0.15 * std::sin(2 * phase);
    case Voice::Buzz:
        return 0.6 * s1 + 0.25 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
    case Voice::Blip:
        return s1;
    }
    return 0;
}

} // namespace

double midiFrequency(int note) {
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void addNote(Track& track, double start, double frequency, double length, double level, Voice voice) {
    const size_t total = track.samples.size();
    const auto first = static_cast<size_t>(start * kSampleRate);
    const auto count = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < count; ++i) {
        size_t index = first + i;
        if (index >= total) {
            if (!track.loop) {
                break;
            }
            // The tail wraps to the start of a loop, which must hold at least one sample.
            index %= total;
        }
        const double t = static_cast<double>(i) / kSampleRate;
        // A blip glides down a little, which makes a click sound soft rather than sharp.
        const double glide = voice == Voice::Blip ? 1.0 - 0.3 * std::min(1.0, t / length) : 1.0;
        // The factor scales the whole phase, so the pitch falls faster than the factor itself: a
        // blip of 1400 Hz ends near 560 Hz.
        const double phase = 2 * M_PI * frequency * glide * t;
        track.samples[index] +=
            static_cast<float>(level * envelope(voice, t, length) * wave(voice, phase, t));
    }
}

std::string encodeWav(const Track& track, double peak) {
    float loudest = 0;
    for (float s : track.samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence gets gain 0 instead of a division by zero. With a loudest sample of 2.0 and a peak
    // of 0.5, the gain is 0.25.
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<std::int16_t> pcm;
    pcm.reserve(track.samples.size());
    for (float s : track.samples) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767.0)));
    }
    return engine::encodeWav(pcm, kSampleRate);
}

} // namespace tools::soundgen
