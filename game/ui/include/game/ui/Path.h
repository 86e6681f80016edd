/*
 * Keeps the lookup names as compile-time views of string literals, so they need no set-up and stay
 * valid for the whole run. The values are bare names without folder or extension, even where the
 * member ends in "Path".
 */
#pragma once

#include <string_view>

namespace VantyrGame {

/// The names of the window templates the accessors look up, the game scene and the two
/// configuration assets read at start-up. Constants only.
struct Path {
    static constexpr std::string_view gameWindowPath = "GameWindow";
    static constexpr std::string_view loadResourcesWindow = "LoadResourceWindow";
    static constexpr std::string_view gameOutLivesWindow = "GameOutLivesWindow";
    static constexpr std::string_view gameSettlementPath = "GameSettlementWindow";
    static constexpr std::string_view mainWindowPath = "MainWindow";
    static constexpr std::string_view newGuideWindowPath = "NewGuideWindow";
    static constexpr std::string_view rewardsWindow = "RewardsGetWindow";
    static constexpr std::string_view withoutNetworkWindowPath = "WithoutNetworkWindow";
    static constexpr std::string_view dailySettleWindow = "DailySettleWindow";
    static constexpr std::string_view settingWindow = "SettingWindow";
    static constexpr std::string_view confirmWindow = "ConfirmWindow";
    static constexpr std::string_view activityWindow = "ActivityWindow";
    static constexpr std::string_view activityOutTimesWindow = "ActivityOutTimesWindow";
    static constexpr std::string_view activitySettleWindow = "ActivitySettleWindow";
    static constexpr std::string_view activityRuleWindow = "ActivityRuleWindow";
    static constexpr std::string_view activityGetWindow = "ActivityGetWindow";
    // The value has no "Get", unlike that of `activityGetWindow` above; search by the string, not
    // by the member's name.
    static constexpr std::string_view towerActivityGetWindow = "TowerActivityWindow";
    static constexpr std::string_view towerActivityRuleWindow = "TowerActivityRuleWindow";
    static constexpr std::string_view welcomeDailyChallangeWindow = "WelcomeDailyChallangeWindow";
    static constexpr std::string_view secondaryConfirmationWindow = "SecondaryConfirmationWindow";
    static constexpr std::string_view dailyChallangeGetTrophynWindow = "DailyChallangeGetTrophyWindow";
    // Spelled "Settlement" in full, as for `gameSettlementPath`, whereas the daily and activity
    // windows use "Settle".
    static constexpr std::string_view activityTowerSettleWindow = "ActivityTowerSettlementWindow";
    static constexpr std::string_view sureConfirmationWindow = "SureConfirmationWindow";
    static constexpr std::string_view gameSceneName = "Game";
    // `LoadStartupContent` requests this asset, and the localization one below, through its own
    // constants with the same text. Renaming an asset therefore means changing both places; an
    // edit here alone leaves the start-up load asking for the old name.
    static constexpr std::string_view dataCFGPath = "DataConfig";
    static constexpr std::string_view localizationPath = "LocalizationConfig";
    static constexpr std::string_view gameNunPath = "Nums";
    // Member and value differ in more than case: the string reads "DifferenceGameWindow", singular
    // and without the "Path" ending.
    static constexpr std::string_view differecesGameWindowPath = "DifferenceGameWindow";
};

} // namespace VantyrGame
