#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/LevelCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/DailyLevelRecords.h"
#include "game/sdk/SDKManager.h"

#include <memory>

namespace VantyrGame::Games::Cheater {

/// What the developer cheat window reaches of the running game, injected by whoever plugs
/// the tools in (the game manager's cheat-tools hook). Every record and table handed out is
/// the live one, changed in place; a missing one is none. Main thread only.
class CheatHost {
public:
    virtual ~CheatHost() = default;

    /// The main run's and the daily months' records; none when there is no player data.
    virtual std::shared_ptr<GameDataAsset> Levels() = 0;
    /// The postcards and towers; none when there is no player data.
    virtual std::shared_ptr<ActivityDataAsset> Activities() = 0;
    virtual const LevelCFGDataAsset* LevelTable() = 0;
    virtual const DailyChallangeCFGDataAsset* DailyTable() = 0;
    virtual const ActivityCFGDataAsset* ActivityTable() = 0;
    /// The ads facade whose pass switches the tools set; none: the switches do nothing.
    virtual SDKManager* Ads() = 0;

    /// Opens the play window on the current main level.
    virtual void OpenNormalGame() = 0;
    /// Shows or hides the in-game log console.
    virtual void SetDebugLogCanvansState(bool isShow) = 0;
    /// Starts a new player: the save deleted, the new records saved.
    virtual void DeleteAll() = 0;
    /// Ends the app after the current frame.
    virtual void Quit() = 0;

    /// The ad test hooks: a rewarded ad, an interstitial, the banner shown and hidden.
    virtual void ClickReward() = 0;
    virtual void ClickInteratial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace VantyrGame::Games::Cheater
