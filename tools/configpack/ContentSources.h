#pragma once

#include "game/config/Localization.h"
#include "game/config/WCFGDataAsset.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace configpack {

/// A source file that cannot be read as its table; the message names the file and the entry.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The authored tables and texts read from a content folder.
struct ContentSources {
    VantyrGame::WCFGDataAsset cfg;
    VantyrGame::GameLocalizationTable texts;
};

/// Reads <content>/config/{levels, activities, postcards, tower_floors, sounds, postcard_colors}.json,
/// every <content>/config/daily/YYYY-MM.json in name order and <content>/localization/{en, ru}.json.
/// Throws SourceError on the first file that is missing, not JSON or not of its table's shape.
ContentSources ReadContentSources(const std::filesystem::path& content);

/// The file, relative to the content folder, that a validation source name ("daily/2026-03",
/// "localization/ru") stands for.
std::filesystem::path SourceFile(const std::string& source);

} // namespace configpack
