// packer: checks the content pack and writes its catalog and remote configuration document.
#include "packer/Pack.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Problems go to the error stream with exit code 1, the totals to standard output with exit code
// 0, so a calling script can tell the two apart.
int main(int argc, char** argv) {
    CLI::App app{"Checks the content pack and writes its catalog."};
    tools::packer::PackOptions options;
    std::string contentDir;
    std::string resourcesDir;
    app.add_option("--content", contentDir, "the content address folder of the pack")->required();
    app.add_option("--resources", resourcesDir, "the built-in resources folder")->required();
    // Without these two flags the defaults in PackOptions remain: 200 main levels and 150 pool
    // levels.
    app.add_option("--min-stages", options.minStageLevels, "fewest main levels");
    app.add_option("--min-pool", options.minPoolLevels, "fewest pool levels");
    // Returns from main on bad arguments or a call for help, so the folders are copied into the
    // options only after a good parse.
    CLI11_PARSE(app, argc, argv);
    options.contentDir = contentDir;
    options.resourcesDir = resourcesDir;

    const tools::packer::PackReport report = tools::packer::buildPack(options);
    for (const std::string& problem : report.problems) {
        std::cerr << "packer: " << problem << "\n";
    }
    if (!report.ok()) {
        std::cerr << "packer: the pack has " << report.problems.size()
                  << " problems; the catalog was not written\n";
        return 1;
    }
    std::cout << "packer: " << report.stageLevels << " main levels, " << report.poolLevels << " pool levels, "
              << report.audioClips << " sounds, " << report.tables << " tables, " << report.totalBytes
              << " bytes\n";
    return 0;
}
