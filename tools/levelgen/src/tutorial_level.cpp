// tutorial_level: draws the tutorial's picture pair and writes it with its level template into the
// built-in resources (the tutorial is never downloaded).
#include "levelgen/TutorialLevel.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    namespace gen = tools::levelgen;
    CLI::App app{"Draws the tutorial's level into the built-in resources."};
    std::string outDir;
    app.add_option("--out", outDir, "the built-in resources folder")->required();
    CLI11_PARSE(app, argc, argv);

    // Also fails when the detector does not find exactly the five planned differences, so such a
    // level never reaches the resources.
    const gen::GeneratedLevel level = gen::tutorialLevel(tools::detector::Settings{});
    if (!level.files.ok()) {
        std::cerr << "tutorial_level: " << level.files.error << "\n";
        return 1;
    }
    const std::filesystem::path out(outDir);
    // These paths serve twice: as the place of the files under the output folder and as the sprite
    // names in the template, which keeps the two in step.
    const std::string up = "tutorial/ClickArea_NewGuide_up.jpg";
    const std::string down = "tutorial/ClickArea_NewGuide_down.jpg";
    // The template is built and written only once both pictures are in place. Building it parses
    // the level's JSON, which is why the level's error had to be checked first.
    const bool written =
        tools::packer::writeIfChanged(out / up, level.files.upJpeg) &&
        tools::packer::writeIfChanged(out / down, level.files.downJpeg) &&
        tools::packer::writeIfChanged(out / "templates" / (std::string(gen::kTutorialKey) + ".json"),
                                      gen::builtinTutorialTemplate(level, up, down));
    if (!written) {
        std::cerr << "tutorial_level: cannot write the tutorial level into " << outDir << "\n";
        return 1;
    }
    std::cout << "tutorial_level: " << level.files.spots.size() << " differences in " << out.string() << "\n";
    return 0;
}
