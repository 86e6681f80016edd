/*
 * Builds one language's record from its id, font number and moved-in text table.
 */
#include "game/config/Localization.h"

#include <utility>

namespace VantyrGame {

LocalizationLanguage::LocalizationLanguage(int id, int font, StringStringDictionary texts)
    : languageId(id), languageFont(font), languageTable(std::move(texts)) {}

} // namespace VantyrGame
