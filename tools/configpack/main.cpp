// configpack: checks the authored configuration tables and texts under a content folder and
// writes the content pack's "DataConfig" and "LocalizationConfig" assets.

#include "ContentSources.h"

#include "game/config/ConfigJson.h"
#include "game/config/ConfigValidation.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives nullopt when the file cannot be opened, which keeps a missing file apart from an empty
// one. Binary mode leaves line endings as they are, so the comparison in writeIfChanged is byte
// for byte.
std::optional<std::string> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes through a temporary file and a rename, and leaves an identical file untouched so that
// an unchanged source gives an unchanged asset.
bool writeIfChanged(const fs::path& file, const std::string& bytes) {
    if (readAll(file) == bytes) {
        return true;
    }
    // concat appends to the whole name, giving DataConfig.json.tmp beside the target, so the
    // rename stays within one folder.
    const auto temporary = fs::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing here brings a failed open or a full disk to light before the rename can replace
        // the previous file. The end of the block then closes the stream ahead of the rename.
        if (!out.flush()) {
            std::cerr << "configpack: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        std::cerr << "configpack: cannot write " << file.string() << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

} // namespace

// Reads, validates, then writes. Returns 2 when --out is missing, 1 when the sources or the output
// fail and 0 on success; CLI11_PARSE returns its own code for help and parse errors.
int main(int argc, char** argv) {
    CLI::App app{"configpack --src <content dir> --out <dir>\n"
                 "configpack --src <content dir> --check\n\n"
                 "Checks the configuration tables and texts of a content folder and writes the content\n"
                 "pack assets DataConfig.json and LocalizationConfig.json into the output folder.\n"
                 "Exits with 1, naming file and entry of every problem, when the sources are malformed\n"
                 "or inconsistent; nothing is written then.",
                 "configpack"};
    fs::path source;
    fs::path output;
    bool checkOnly = false;
    app.add_option("--src", source, "content folder holding config/ and localization/")->required();
    app.add_option("--out", output, "folder that receives DataConfig.json and LocalizationConfig.json");
    app.add_flag("--check", checkOnly, "only check the sources, write nothing");
    CLI11_PARSE(app, argc, argv);
    // Not marked as required in CLI11, because --check works without it.
    if (!checkOnly && output.empty()) {
        std::cerr << "configpack: --out is required unless --check is given\n";
        return 2;
    }

    configpack::ContentSources sources;
    try {
        sources = configpack::ReadContentSources(source);
    } catch (const configpack::SourceError& e) {
        // Dividing by an empty path adds a trailing separator, so the message can follow the
        // folder directly.
        std::cerr << "configpack: " << (source / "").string() << e.what() << "\n";
        return 1;
    }
    const auto issues = VantyrGame::ValidateConfig(sources.cfg, sources.texts);
    for (const auto& issue : issues) {
        std::cerr << "configpack: " << (source / configpack::SourceFile(issue.source)).string() << ": "
                  << issue.entry << ": " << issue.problem << "\n";
    }
    if (!issues.empty()) {
        std::cerr << "configpack: " << issues.size() << " problem(s); nothing written\n";
        return 1;
    }
    if (checkOnly) {
        return 0;
    }
    std::error_code error;
    fs::create_directories(output, error);
    // An existing folder is no error, though create_directories returns false for it; hence the
    // test of the error code.
    if (error) {
        std::cerr << "configpack: cannot create " << output.string() << ": " << error.message() << "\n";
        return 1;
    }
    // The && leaves LocalizationConfig.json alone when DataConfig.json fails. The last argument of
    // the second dump keeps non-ASCII text as UTF-8 instead of escaping it.
    const bool written =
        writeIfChanged(output / "DataConfig.json", VantyrGame::WriteDataConfig(sources.cfg).dump() + "\n") &&
        writeIfChanged(output / "LocalizationConfig.json",
                       VantyrGame::WriteLocalizationConfig(sources.texts).dump(-1, ' ', false) + "\n");
    return written ? 0 : 1;
}
