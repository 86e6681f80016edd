#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::soundgen {

/// The sample rate of every sound of the game.
inline constexpr int kSampleRate = 22050;

/// A mono sound being mixed, as floating-point samples; a plain value type.
struct Track {
    std::vector<float> samples;
    bool loop = false; // notes that run past the end wrap to the start, so the loop has no seam

    explicit Track(double seconds, bool looping = false)
        : samples(static_cast<size_t>(seconds * kSampleRate), 0.0f), loop(looping) {}
};

/// Timbres of one note.
enum class Voice { Bell, Pluck, Pad, Buzz, Blip };

/// Adds one note starting at `start` seconds: frequency in Hz, length in seconds, peak level 0..1.
void addNote(Track& track, double start, double frequency, double length, double level, Voice voice);

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiFrequency(int note);

/// Scales the track so its loudest sample sits at `peak`, then encodes 16-bit PCM mono WAV bytes.
std::string encodeWav(const Track& track, double peak);

} // namespace tools::soundgen
