/*
 * Checks the path from a system locale to a localized text. A locale name, taken from the
 * environment or an override, becomes a culture name, the culture picks language 0 or 1, and
 * lookups then read that language's texts and font. The early suites test these steps as separate
 * static calls, while the ManagerFixture tests run them together through Init. Override and
 * environment variables belong to the whole process, so they must be set before Init and put back
 * afterwards.
 */
#include "game/config/CFGMananger.h"
#include "game/config/GameCulture.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace VantyrGame;

// Keys are the ids 42 to 48 as strings, and each value is the prefix plus the id, so 44 under "ru"
// reads "ru44" and shows both language and id. Leaving out 45 makes a hole inside the range
// instead of at its edge.
StringStringDictionary weekdays(const char* prefix, bool withoutThursday = false) {
    StringStringDictionary texts;
    for (int id = 42; id <= 48; ++id) {
        if (!(withoutThursday && id == 45)) {
            texts[std::to_string(id)] = prefix + std::to_string(id);
        }
    }
    return texts;
}

// Position in the vector is the language number: English at 0 with font 3, Russian at 1 with font
// 5. Neither font is 0, so a font of 0 in a result can only mean a failed lookup.
std::shared_ptr<std::vector<LocalizationLanguage>> twoLanguages(bool withoutThursday = false) {
    return std::make_shared<std::vector<LocalizationLanguage>>(std::vector<LocalizationLanguage>{
        {0, 3, weekdays("en", withoutThursday)}, {1, 5, weekdays("ru", withoutThursday)}});
}

// Runs Init under a fixed culture and puts the override back afterwards.
class ManagerFixture : public ::testing::Test {
protected:
    void TearDown() override { GameCulture::ClearCultureOverride(); }

    // The override has to come before Init, which chooses the language. It stays active after the
    // return, until TearDown clears it.
    CFGMananger initUnder(const char* culture, std::shared_ptr<std::vector<LocalizationLanguage>> table) {
        GameCulture::SetCultureOverride(culture);
        CFGMananger manager;
        manager.Init(std::make_shared<WCFGDataAsset>(), std::move(table));
        return manager;
    }
};

struct CultureCase {
    const char* culture;
    int language;
};

void PrintTo(const CultureCase& c, std::ostream* out) {
    *out << "\"" << c.culture << "\"";
}

class CultureChoiceTest : public ::testing::TestWithParam<CultureCase> {};

// "tt-RU" contains only the upper-case form and "ru" only the lower-case one, and both must give
// 1, so the match has to ignore case.
TEST_P(CultureChoiceTest, RussianOnlyWhenTheNameContainsRu) {
    EXPECT_EQ(CFGMananger::ChooseLanguage(std::string(GetParam().culture)), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Cultures, CultureChoiceTest,
                         ::testing::Values(CultureCase{"ru-RU", 1}, CultureCase{"en-US", 0},
                                           CultureCase{"tt-RU", 1}, CultureCase{"ru", 1},
                                           CultureCase{"de-DE", 0}, CultureCase{"", 0}));

// No culture at all differs from an empty name: both end at language 0, but this one must also
// leave an error line.
TEST(CultureChoiceTest, UnreadableCultureLogsAndKeepsTheDefaultLanguage) {
    engine::LogCapture log;
    EXPECT_EQ(CFGMananger::ChooseLanguage(std::nullopt), 0);
    EXPECT_TRUE(log.contains("获取系统语言失败！", engine::LogLevel::Error));
}

struct LocaleCase {
    const char* locale;
    const char* culture;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << "\"" << c.locale << "\"";
}

class LocaleNameTest : public ::testing::TestWithParam<LocaleCase> {};

// "de_DE@euro" loses everything from the @ and "ru_RU.UTF-8" everything from the dot, then the
// underscore becomes a hyphen. C and POSIX name no language and give an empty string.
TEST_P(LocaleNameTest, BecomesALanguageRegionName) {
    EXPECT_EQ(GameCulture::CultureFromLocaleName(GetParam().locale), GetParam().culture);
}

// "be_BY.KOI8-RU" is Belarusian: the encoding must not make it read as Russian.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleNameTest,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "ru-RU"},
                                           LocaleCase{"en_US.UTF-8", "en-US"},
                                           LocaleCase{"de_DE@euro", "de-DE"},
                                           LocaleCase{"be_BY.KOI8-RU", "be-BY"}, LocaleCase{"C", ""},
                                           LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                                           LocaleCase{"ru-RU", "ru-RU"}));

// In culture, nullopt means that no variable was set, while an empty string means one was set but
// names no language, as with LANG=C.
struct EnvironmentCase {
    std::map<std::string, std::string> variables;
    std::optional<std::string> culture;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) {
    *out << c.variables.size() << " variables";
}

class EnvironmentCultureTest : public ::testing::TestWithParam<EnvironmentCase> {};

// The variables come from a map through the read callback, so the real environment plays no part.
// An LC_ALL that is set but empty is passed over, and LANG decides.
TEST_P(EnvironmentCultureTest, FirstSetVariableOfLcAllLcMessagesLang) {
    const auto& variables = GetParam().variables;
    const auto read = [&](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(GameCulture::CultureFromEnvironment(read), GetParam().culture);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentCultureTest,
    ::testing::Values(EnvironmentCase{{{"LANG", "ru_RU.UTF-8"}}, "ru-RU"},
                      EnvironmentCase{{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en-GB"},
                      EnvironmentCase{{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "en-US"},
                      EnvironmentCase{{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru-RU"},
                      EnvironmentCase{{{"LANG", "C"}}, ""}, EnvironmentCase{{}, std::nullopt}));

// Any LC_ALL or LC_MESSAGES of the machine would outrank LANG, so all three variables are removed
// first and restored before the checks run.
TEST_F(ManagerFixture, ProcessEnvironmentChoosesTheLanguageWithoutOverride) {
    const char* saved[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string savedValues[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        // The value is copied because setenv and unsetenv may invalidate the pointer from getenv.
        // The pointer itself is later only compared with null, to tell a variable that was unset
        // from one that was empty.
        savedValues[i] = saved[i] != nullptr ? saved[i] : "";
        unsetenv(names[i]);
    }
    setenv("LANG", "ru_RU.UTF-8", 1);
    CFGMananger russian;
    russian.Init(nullptr, twoLanguages());
    setenv("LANG", "en_US.UTF-8", 1);
    CFGMananger english;
    english.Init(nullptr, twoLanguages());
    for (int i = 0; i < 3; ++i) {
        if (saved[i] != nullptr) {
            setenv(names[i], savedValues[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
    // LANG has changed since this manager was initialised, yet it still reports Russian: the
    // language is fixed at Init and not read again on lookup.
    EXPECT_EQ(russian.GetNowLanguage(), 1);
    EXPECT_EQ(russian.GetLocalizationText(42)->text, "ru42");
    EXPECT_EQ(english.GetNowLanguage(), 0);
    EXPECT_EQ(english.GetLocalizationText(42)->text, "en42");
}

TEST_F(ManagerFixture, EmptyOverrideGoesBackToTheEnvironment) {
    GameCulture::SetCultureOverride("ru-RU");
    EXPECT_EQ(GameCulture::CurrentCultureName(), "ru-RU");
    GameCulture::SetCultureOverride("");
    // Compared with a fresh read of the environment, not a fixed name, so the test holds under
    // whatever locale the machine has.
    EXPECT_EQ(GameCulture::CurrentCultureName(), GameCulture::CultureFromEnvironment([](const char* name) {
                  const char* value = std::getenv(name);
                  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
              }));
}

TEST_F(ManagerFixture, SingleLookupGivesTheTextAndTheLanguageFont) {
    const auto manager = initUnder("ru-RU", twoLanguages());
    const auto text = manager.GetLocalizationTextOrError(44);
    EXPECT_EQ(text.text, "ru44");
    EXPECT_EQ(text.font, 5);
}

TEST_F(ManagerFixture, MissingIdReadsErrorWithTheIdLogged) {
    engine::LogCapture log;
    const auto manager = initUnder("en-US", twoLanguages());
    // The same absent id has two forms of answer: an empty optional here, and below a placeholder
    // text "Error" with font 0.
    EXPECT_FALSE(manager.GetLocalizationText(100).has_value());
    const auto text = manager.GetLocalizationTextOrError(100);
    EXPECT_EQ(text.text, "Error");
    EXPECT_EQ(text.font, 0);
    EXPECT_TRUE(log.contains("Localization Error ID:100", engine::LogLevel::Error));
}

// Both ends are included: 48 - 42 + 1 = 7 texts, with id 42 at index 0 and id 48 at index 6.
TEST_F(ManagerFixture, RangeLookupGivesEveryIdInOrder) {
    const auto manager = initUnder("en-US", twoLanguages());
    const auto texts = manager.GetLocalizationTextOrEmpty(42, 48);
    ASSERT_EQ(texts.texts.size(), 7u);
    for (int id = 42; id <= 48; ++id) {
        EXPECT_EQ(texts.texts[static_cast<std::size_t>(id - 42)], "en" + std::to_string(id));
    }
    EXPECT_EQ(texts.font, 3);
}

// The one hole at 45 blanks all seven texts, even the six that exist, but the list keeps its
// length, so code that indexes by position stays within bounds. The font falls to 0 as well.
TEST_F(ManagerFixture, RangeWithAMissingIdGivesEmptyTextsAndLogsTheRange) {
    engine::LogCapture log;
    const auto manager = initUnder("en-US", twoLanguages(/*withoutThursday=*/true));
    const auto texts = manager.GetLocalizationTextOrEmpty(42, 48);
    EXPECT_EQ(texts.texts, std::vector<std::string>(7));
    EXPECT_EQ(texts.font, 0);
    EXPECT_TRUE(log.contains("Localization Error startIndex:42   endIndex:48", engine::LogLevel::Error));
}

// Last minus first plus one is -5 for the first range and -7 for the second; such a count must end
// as an empty list and not reach a vector as its size.
TEST_F(ManagerFixture, ReversedRangeGivesNoTexts) {
    engine::LogCapture log;
    const auto manager = initUnder("en-US", twoLanguages());
    EXPECT_TRUE(manager.GetLocalizationTextOrEmpty(48, 42).texts.empty());
    EXPECT_TRUE(manager.GetLocalizationTextOrEmpty(48, 40).texts.empty());
}

// Texts follow the order of the request, 48 before 42, not the order of the table.
TEST_F(ManagerFixture, ListLookupFailsAsAWholeOnOneMissingId) {
    const auto manager = initUnder("en-US", twoLanguages());
    EXPECT_EQ(manager.GetLocalizationText(std::vector<int>{48, 42})->texts,
              (std::vector<std::string>{"en48", "en42"}));
    EXPECT_FALSE(manager.GetLocalizationText(std::vector<int>{42, 100}).has_value());
}

// Language 1 is chosen from the culture even though the table holds only language 0. Lookups then
// fail instead of falling back to English, and the range of two ids still gives two empty strings.
TEST_F(ManagerFixture, RussianCultureWithOneLanguageReadsErrorEverywhere) {
    engine::LogCapture log;
    auto english = std::make_shared<std::vector<LocalizationLanguage>>();
    english->push_back({0, 0, weekdays("en")});
    const auto manager = initUnder("ru-RU", english);
    EXPECT_EQ(manager.GetNowLanguage(), 1);
    EXPECT_EQ(manager.GetLocalizationTextOrError(42).text, "Error");
    EXPECT_EQ(manager.GetLocalizationTextOrEmpty(42, 43).texts, std::vector<std::string>(2));
}

// Null assets become empty objects inside the manager, so callers can use the level configuration
// and the text table without a null check; each replaced asset leaves a warning.
TEST_F(ManagerFixture, MissingAssetsGiveEmptyTables) {
    engine::LogCapture log;
    GameCulture::SetCultureOverride("en-US");
    CFGMananger manager;
    manager.Init(nullptr, std::shared_ptr<const GameLocalizationTable>());
    ASSERT_NE(manager.GetGameCFG<LevelCFGDataAsset>(), nullptr);
    EXPECT_TRUE(manager.GetGameCFG<LevelCFGDataAsset>()->levelItems.empty());
    EXPECT_EQ(manager.GetGameCFG<LevelCFGDataAsset>()->GetLevelItem("Stage_1"), nullptr);
    EXPECT_TRUE(manager.GetLocalizationTable().empty());
    EXPECT_EQ(manager.GetLocalizationTextOrError(2).text, "Error");
    EXPECT_TRUE(log.contains("DataConfig is missing", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("LocalizationConfig is missing", engine::LogLevel::Warning));
}

} // namespace
