/*
 * Holds the configuration and text tables and answers text lookups in one selected language. Init
 * puts an empty table in place of a missing one and then picks the language, where a valid chosen
 * index wins over the device culture. Each lookup goes through CurrentLanguage, which tests the
 * index, so a table without that language yields no text rather than a bad read.
 */
#include "game/config/CFGMananger.h"

#include "game/config/GameCulture.h"

#include "engine/platform/Log.h"

#include <cstdint>
#include <utility>

namespace VantyrGame {

void CFGMananger::Init(std::shared_ptr<const WCFGDataAsset> cfg,
                       std::shared_ptr<const std::vector<LocalizationLanguage>> localizationTable) {
    // Read before the moves below, which leave the parameters null.
    hasAllTables_ = cfg != nullptr && localizationTable != nullptr;
    if (cfg) {
        cfg_ = std::move(cfg);
    } else {
        engine::log::warning("DataConfig is missing: the game starts with empty tables");
        cfg_ = std::make_shared<WCFGDataAsset>();
    }
    if (localizationTable) {
        localizationTable_ = std::move(localizationTable);
    } else {
        engine::log::warning("LocalizationConfig is missing: the game starts without texts");
        localizationTable_ = std::make_shared<std::vector<LocalizationLanguage>>();
    }
    // Needs the new localization table in place, since the language index is tested against its
    // size.
    ApplyLanguage();
}

void CFGMananger::SetChosenLanguage(int index) {
    // Kept even when out of range, so a later Init with a larger table can still honour it; a
    // negative index leaves the choice to the device.
    chosenLanguage_ = index;
    ApplyLanguage();
}

void CFGMananger::ApplyLanguage() {
    if (chosenLanguage_ >= 0 && static_cast<std::size_t>(chosenLanguage_) < localizationTable_->size()) {
        nowLanguage_ = chosenLanguage_;
        return;
    }
    if (chosenLanguage_ >= 0 && !localizationTable_->empty()) {
        engine::log::warning("the chosen language " + std::to_string(chosenLanguage_) +
                             " is not in the localization table: the device's language is used");
    }
    // The result is not tested here: 1 with a one-language table makes CurrentLanguage return
    // null.
    nowLanguage_ = ChooseLanguage(GameCulture::CurrentCultureName());
}

void CFGMananger::Init(std::shared_ptr<const WCFGDataAsset> cfg,
                       const std::shared_ptr<const GameLocalizationTable>& localization) {
    // The aliasing shared_ptr points at the inner vector but keeps the whole localization object
    // alive.
    Init(std::move(cfg), localization ? std::shared_ptr<const std::vector<LocalizationLanguage>>(
                                            localization, &localization->table)
                                      : nullptr);
}

int CFGMananger::ChooseLanguage(const std::optional<std::string>& cultureName) {
    if (!cultureName) {
        engine::log::error("获取系统语言失败！");
        return 0;
    }
    // Matches anywhere in the name: "ru-RU" gives 1, "en-US" and "" give 0.
    const bool russian =
        cultureName->find("ru") != std::string::npos || cultureName->find("RU") != std::string::npos;
    return russian ? 1 : 0;
}

const LocalizationLanguage* CFGMananger::CurrentLanguage() const {
    if (nowLanguage_ < 0 || static_cast<std::size_t>(nowLanguage_) >= localizationTable_->size()) {
        return nullptr;
    }
    return &(*localizationTable_)[static_cast<std::size_t>(nowLanguage_)];
}

std::optional<LocalizedText> CFGMananger::GetLocalizationText(int id) const {
    const auto* language = CurrentLanguage();
    if (language == nullptr) {
        return std::nullopt;
    }
    const auto found = language->languageTable.find(std::to_string(id));
    if (found == language->languageTable.end()) {
        return std::nullopt;
    }
    return LocalizedText{found->second, language->languageFont};
}

std::optional<LocalizedTexts> CFGMananger::GetLocalizationText(const std::vector<int>& ids) const {
    const auto* language = CurrentLanguage();
    if (language == nullptr) {
        return std::nullopt;
    }
    LocalizedTexts result{{}, language->languageFont};
    result.texts.reserve(ids.size());
    for (const int id : ids) {
        const auto found = language->languageTable.find(std::to_string(id));
        if (found == language->languageTable.end()) {
            // One missing id drops the whole result, so a returned list has one text for each id,
            // in the same order.
            return std::nullopt;
        }
        result.texts.push_back(found->second);
    }
    return result;
}

std::optional<LocalizedTexts> CFGMananger::GetLocalizationText(int startIndex, int endIndex) const {
    std::vector<int> ids;
    // The 64-bit counter can step past an endIndex of INT_MAX and end the loop; a start above the
    // end gives an empty list.
    for (std::int64_t id = startIndex; id <= endIndex; ++id) {
        ids.push_back(static_cast<int>(id));
    }
    return GetLocalizationText(ids);
}

LocalizedText CFGMananger::GetLocalizationTextOrError(int id) const {
    if (auto text = GetLocalizationText(id)) {
        return std::move(*text);
    }
    engine::log::error("Localization Error ID:" + std::to_string(id));
    return {"Error", 0};
}

LocalizedTexts CFGMananger::GetLocalizationTextOrEmpty(int startIndex, int endIndex) const {
    if (auto texts = GetLocalizationText(startIndex, endIndex)) {
        return std::move(*texts);
    }
    engine::log::error("Localization Error startIndex:" + std::to_string(startIndex) +
                       "   endIndex:" + std::to_string(endIndex));
    // Keeps the list as long as the range, so callers can still index it: 5 to 7 gives three empty
    // strings. A reversed range gives none.
    const std::int64_t count = std::int64_t{endIndex} - startIndex + 1;
    return {std::vector<std::string>(count > 0 ? static_cast<std::size_t>(count) : 0), 0};
}

} // namespace VantyrGame
