// soundgen: writes every sound effect and music loop of the game as WAV files.
#include "Sounds.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes the game's sounds."};
    std::string outDir;
    app.add_option("--out", outDir, "the folder that receives <name>.wav")->required();
    // The macro returns from main by itself on --help or a bad or missing option, so no sound is
    // synthesized in those cases.
    CLI11_PARSE(app, argc, argv);
    int written = 0;
    for (const auto& sound : tools::soundgen::makeAllSounds()) {
        // A false result stops the run with exit code 1; files already handled stay, and later
        // sounds are not tried.
        if (!tools::packer::writeIfChanged(std::filesystem::path(outDir) / (sound.name + ".wav"),
                                           sound.wav)) {
            std::cerr << "soundgen: cannot write " << sound.name << ".wav into " << outDir << "\n";
            return 1;
        }
        ++written;
    }
    // Reached only when no call failed, so the count equals the number of sounds made.
    std::cout << "soundgen: " << written << " sounds in " << outDir << "\n";
    return 0;
}
