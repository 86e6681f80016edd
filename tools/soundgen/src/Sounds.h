#pragma once

#include <string>
#include <vector>

namespace tools::soundgen {

/// One sound of the game: its name (the pack holds it as audio/<name>.wav, key "Audio/<name>")
/// and its WAV bytes.
struct Sound {
    std::string name;
    std::string wav;
};

/// Synthesizes every effect and both music loops; the same program always gives the same bytes.
std::vector<Sound> makeAllSounds();

} // namespace tools::soundgen
