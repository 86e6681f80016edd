#pragma once

#include "game/config/Localization.h"
#include "game/config/WCFGDataAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantyrGame {

/// A looked-up text and the font index of its language.
struct LocalizedText {
    std::string text;
    int font = 0;
};

/// Looked-up texts, one per requested id, and the font index of their language.
struct LocalizedTexts {
    std::vector<std::string> texts;
    int font = 0;
};

/// Holds the configuration tables and the localization table for the whole run and answers
/// table and text lookups. Main thread only; owned by the game manager.
class CFGMananger {
public:
    /// Keeps both tables (a missing one becomes an empty one, with a warning) and chooses the
    /// language: the one SetChosenLanguage named, else the current culture's (GameCulture).
    void Init(std::shared_ptr<const WCFGDataAsset> cfg,
              std::shared_ptr<const std::vector<LocalizationLanguage>> localizationTable);
    /// The same with the whole "LocalizationConfig" asset (its language list is kept, not copied).
    void Init(std::shared_ptr<const WCFGDataAsset> cfg,
              const std::shared_ptr<const GameLocalizationTable>& localization);

    /// The table of type T (see WCFGDataAsset::GetGameCFGInfo); valid while this manager keeps
    /// the tables of its last Init.
    template <class T> const T* GetGameCFG() const { return cfg_->GetGameCFGInfo<T>(); }
    const WCFGDataAsset& GetConfig() const { return *cfg_; }
    /// True when the last Init was given both tables: only then can every window show its
    /// texts and the home page start a level.
    bool HasAllTables() const { return hasAllTables_; }

    const std::vector<LocalizationLanguage>& GetLocalizationTable() const { return *localizationTable_; }
    /// Position of the current language in the localization table.
    int GetNowLanguage() const { return nowLanguage_; }
    /// Uses the language at `index` of the table from now on, over the culture's, also after
    /// the next Init; a negative index, or one the table lacks (logged), goes back to the culture's.
    void SetChosenLanguage(int index);

    /// The current language's text of `id` and its font; none when the key or the language is missing.
    std::optional<LocalizedText> GetLocalizationText(int id) const;
    /// One text per id, in order; none when any of them fails.
    std::optional<LocalizedTexts> GetLocalizationText(const std::vector<int>& ids) const;
    /// The texts of startIndex..endIndex, both included; none when any of them fails.
    std::optional<LocalizedTexts> GetLocalizationText(int startIndex, int endIndex) const;

    /// The game manager's form of the single lookup: on failure logs "Localization Error ID:" and
    /// the id and gives ("Error", 0).
    LocalizedText GetLocalizationTextOrError(int id) const;
    /// The game manager's form of the range lookup: on failure logs the range error line and gives
    /// endIndex - startIndex + 1 empty texts (none when endIndex < startIndex) with font 0.
    LocalizedTexts GetLocalizationTextOrEmpty(int startIndex, int endIndex) const;

    /// 1 (Russian) when the culture name contains "ru" or "RU", else 0; 0 with the error log line
    /// when the culture could not be read. Stateless.
    static int ChooseLanguage(const std::optional<std::string>& cultureName);

private:
    bool hasAllTables_ = false;
    const LocalizationLanguage* CurrentLanguage() const;

    std::shared_ptr<const WCFGDataAsset> cfg_ = std::make_shared<WCFGDataAsset>();
    std::shared_ptr<const std::vector<LocalizationLanguage>> localizationTable_ =
        std::make_shared<std::vector<LocalizationLanguage>>();
    int nowLanguage_ = 0;
    int chosenLanguage_ = -1;
    void ApplyLanguage();
};

} // namespace VantyrGame
