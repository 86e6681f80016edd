#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace VantyrGame {

/// Text key (the localization id in decimal) to text.
using StringStringDictionary = std::unordered_map<std::string, std::string>;

/// The texts of one language and the font index handed back with every lookup.
struct LocalizationLanguage {
    int languageId = 0;
    int languageFont = 0;
    StringStringDictionary languageTable;

    LocalizationLanguage() = default;
    LocalizationLanguage(int id, int font, StringStringDictionary texts);
};

/// The authored localization asset "LocalizationConfig": position 0 holds the default language
/// (English), position 1 Russian.
struct GameLocalizationTable {
    std::vector<LocalizationLanguage> table;
};

} // namespace VantyrGame
