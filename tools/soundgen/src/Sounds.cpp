/*
 * Composes short effects and two music loops from notes and turns them into WAV bytes. Both
 * effect() and musicLoop() fill a Track through addNote and hand it to encodeWav, which scales the
 * loudest sample to a given peak. Levels inside one sound are therefore only relative to each
 * other. Nothing random enters, and the sounds come out in a fixed order.
 */
#include "Sounds.h"

#include "Synth.h"

namespace tools::soundgen {
namespace {

// C major pentatonic from C5 upwards: each further find climbs one step.
int findNote(int n) {
    constexpr int steps[] = {0, 2, 4, 7, 9};
    // n counts from 1; 0 would index before the array. n = 1 gives 72, n = 6 gives 72 + 12 + 0 =
    // 84 and n = 12 gives 72 + 24 + 2 = 98.
    return 72 + 12 * ((n - 1) / 5) + steps[(n - 1) % 5];
}

// The track does not loop, so a note that would ring past the given seconds is cut off there.
Sound effect(const std::string& name, double seconds, auto&& compose, double peak = 0.7) {
    Track track(seconds);
    compose(track);
    return {name, encodeWav(track, peak)};
}

// A gentle loop: a pad on each chord and a plucked arpeggio over it, `bars` bars of four beats.
Sound musicLoop(const std::string& name, double bpm, const std::vector<std::vector<int>>& chords, int bars,
                const std::vector<int>& pattern) {
    const double beat = 60.0 / bpm;
    // The track loops, so notes that ring past the last bar continue at its start. Each pad lasts
    // 0.3 s longer than its bar, which blends the chords across the seam as well.
    Track track(bars * 4 * beat, true);
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int>& chord = chords[static_cast<size_t>(bar) % chords.size()];
        const double barStart = bar * 4 * beat;
        for (int note : chord) {
            addNote(track, barStart, midiFrequency(note - 12), 4 * beat + 0.3, 0.12, Voice::Pad);
        }
        addNote(track, barStart, midiFrequency(chord[0] - 24), 2 * beat, 0.25, Voice::Pluck);
        addNote(track, barStart + 2 * beat, midiFrequency(chord[0] - 24), 2 * beat, 0.2, Voice::Pluck);
        for (size_t step = 0; step < pattern.size(); ++step) {
            const int index = pattern[step];
            // A negative entry is a rest. Steps are half a beat apart, so eight entries fill one
            // bar.
            if (index < 0) {
                continue;
            }
            // Indexes from 3 up reuse the chord an octave higher: with 60, 64, 67, index 3 wraps
            // to 60 and gives 72.
            const int note = chord[static_cast<size_t>(index) % chord.size()] + (index >= 3 ? 12 : 0);
            addNote(track, barStart + step * beat / 2, midiFrequency(note), beat * 1.2, 0.18, Voice::Pluck);
        }
    }
    return {name, encodeWav(track, 0.5)};
}

} // namespace

std::vector<Sound> makeAllSounds() {
    std::vector<Sound> sounds;
    sounds.push_back(effect(
        "click", 0.09, [](Track& t) { addNote(t, 0, 1400, 0.08, 1, Voice::Blip); }, 0.5));
    sounds.push_back(effect(
        "wrong", 0.36,
        [](Track& t) {
            addNote(t, 0, 150, 0.14, 1, Voice::Buzz);
            addNote(t, 0.17, 130, 0.17, 1, Voice::Buzz);
        },
        0.45));
    sounds.push_back(effect("hint", 0.6, [](Track& t) {
        for (int i = 0; i < 4; ++i) {
            addNote(t, i * 0.07, midiFrequency(79 + 4 * i), 0.35, 0.8, Voice::Bell);
        }
    }));
    sounds.push_back(effect("win", 1.4, [](Track& t) {
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            addNote(t, i * 0.12, midiFrequency(notes[i]), 0.9, 0.8, Voice::Bell);
        }
        addNote(t, 0.5, midiFrequency(88), 0.85, 0.6, Voice::Bell);
    }));
    sounds.push_back(effect(
        "warning", 0.5,
        [](Track& t) {
            addNote(t, 0, 880, 0.16, 0.8, Voice::Pluck);
            addNote(t, 0.22, 880, 0.16, 0.8, Voice::Pluck);
        },
        0.55));
    sounds.push_back(effect(
        "lose", 1.1,
        [](Track& t) {
            const int notes[] = {67, 64, 60};
            for (int i = 0; i < 3; ++i) {
                addNote(t, i * 0.22, midiFrequency(notes[i]), 0.5, 0.8, Voice::Pluck);
            }
        },
        0.55));
    sounds.push_back(effect("reward", 0.9, [](Track& t) {
        for (int i = 0; i < 6; ++i) {
            addNote(t, i * 0.06, midiFrequency(84 + 2 * i), 0.5, 0.6, Voice::Bell);
        }
    }));
    sounds.push_back(effect("trophy", 1.8, [](Track& t) {
        const int chords[3][3] = {{60, 64, 67}, {65, 69, 72}, {67, 72, 76}};
        for (int c = 0; c < 3; ++c) {
            for (int note : chords[c]) {
                // The last chord starts at 0.5 s and rings for 1.3 s, which fills the 1.8 s track
                // exactly.
                addNote(t, c * 0.25, midiFrequency(note), c == 2 ? 1.3 : 0.4, 0.5, Voice::Bell);
            }
        }
    }));
    // Twelve notes match the most differences the packer allows in a main level.
    for (int n = 1; n <= 12; ++n) {
        sounds.push_back(effect("find_" + std::to_string(n), 0.45, [n](Track& t) {
            addNote(t, 0, midiFrequency(findNote(n)), 0.42, 0.9, Voice::Bell);
            addNote(t, 0.04, midiFrequency(findNote(n) + 12), 0.3, 0.25, Voice::Bell);
        }));
    }
    sounds.push_back(musicLoop("bgm_home", 92, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 8,
                               {0, 1, 2, 3, 2, 1, -1, 1}));
    sounds.push_back(musicLoop("bgm_game", 104, {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 60, 64}}, 8,
                               {0, 2, 1, 3, -1, 2, 1, 2}));
    return sounds;
}

} // namespace tools::soundgen
