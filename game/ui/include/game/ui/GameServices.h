#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/ItemColorInfo.h"
#include "game/config/LevelCFG.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityTowerData.h"
#include "game/data/DataManager.h"
#include "game/sdk/EventParams.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantyrGame {

/// What the windows and levels below the shell ask of the running game: texts, sound, the
/// player's records, the tables, ads, analytics and the game modes. The shell implements it
/// over its game manager and installs it while the manager lives (`SetServices`); until then
/// `Services()` is the null form, so a window built alone in a test runs as it would without a
/// game: texts "Error", lookups none, a rewarded ad fails, an interstitial lets the game go on,
/// everything else does nothing. Main thread only.
class GameServices {
public:
    virtual ~GameServices() = default;

    /// The localized text of the id; "Error" (logged by the lookup) when it is missing.
    virtual std::string Text(int id) = 0;
    /// The one-shot sound of the audio table's id.
    virtual void Sound(int id) = 0;
    /// Brings the music volume in line with the setting, then plays the track.
    virtual void PlayBGM(int id) = 0;
    /// Stops the music.
    virtual void StopBGM() = 0;
    /// Brings both volumes in line with the player's settings.
    virtual void UpdateAudioState() = 0;
    /// The success or failure vibration, only while the player's vibration setting is on.
    virtual void Vibrate(bool success) = 0;

    /// The player's records, owned by the game; none without one.
    virtual DataManager* Data() = 0;
    /// The level table, owned by the game; none (logged) when missing.
    virtual const LevelCFGDataAsset* LevelTable() = 0;
    /// The daily challenge table, owned by the game; none (logged) when missing.
    virtual const DailyChallangeCFGDataAsset* DailyTable() = 0;
    /// The activity table, owned by the game; none (logged) when missing.
    virtual const ActivityCFGDataAsset* ActivityTable() = 0;
    /// The postcard tile colour schemes, owned by the game; none when the tables are missing.
    virtual const std::vector<ItemColorInfo>* ItemColors() = 0;
    /// True when the developer cheat tools are attached and switched on.
    virtual bool IsShowCheat() = 0;

    /// A rewarded ad at `position`; `done` hears whether it was watched to the end (false
    /// without ads), later on the main thread or at once.
    virtual void RewardAd(const std::string& position, std::function<void(bool)> done) = 0;
    /// An interstitial at `position`; `done` hears its result (true without ads: there is
    /// nothing to wait for and the game goes on).
    virtual void InterstitialAd(const std::string& position, std::function<void(bool)> done) = 0;
    /// True while a full-screen ad covers the game; the null form shows none.
    virtual bool AdOnScreen() { return false; }

    /// The analytics event of something shown: page, container, action and extra parameters.
    virtual void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
                           const Corvane::ParamList& args = {}) = 0;
    /// The analytics event of a tap, named as a shown one.
    virtual void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                            const Corvane::ParamList& args = {}) = 0;
    /// The analytics event of a task that ended, with whether it succeeded.
    virtual void TaskEvent(const std::string& page, const std::string& container, const std::string& action,
                           bool status, const Corvane::ParamList& args = {}) = 0;

    /// Opens the play window on the player's current main level (with the white flash).
    virtual void OpenNormalGame() = 0;
    /// Opens the play window on the daily level of `levelID` (with the white flash).
    virtual void OpenDailyChallangeGame(const std::string& levelID) = 0;
    /// The leave-level dialog; `onConfirm` runs when the player leaves, `from` is the
    /// analytics origin.
    virtual void OpenConfirmWindow(std::function<void()> onConfirm, int from) = 0;
    /// Closes the play window (a level that cannot be loaded ends there).
    virtual void CloseGameWindow() = 0;
    /// Starts (or restarts) the tutorial: `isCanSkip` offers the skip button after the third
    /// find, `from` is the analytics origin (0 first start, 1 replay, 2 restart after losing),
    /// `keepSkip` keeps the skip setting of the previous start. The settings window, the home
    /// page and the activity screens replay it through here.
    virtual void StartNewGuide(bool isCanSkip, int from, bool keepSkip) = 0;

    /// The daily calendar's offered months [first year, first month, last year, last month] as
    /// ints, read once per run (null form: June to December 2022, the calendar's defaults).
    virtual ObjectArray DailyRange() = 0;
    /// Opens the daily challenge's welcome; false when it cannot be opened.
    virtual bool OpenDailyWelcome() = 0;
    /// Opens the tower activity window on the running activity `activity` (an entry of the
    /// activity table, which outlives the window) with `secondsLeft` on its countdown; false
    /// when it cannot be opened.
    virtual bool OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) = 0;
    /// Opens the play window on the tower's lowest unfinished floor (with the white flash).
    virtual void OpenTowerActivityGame(std::shared_ptr<ActivityTowerDataInfo> tower) = 0;
    /// Opens the postcard activity window on the running activity `activity` (an entry of the
    /// activity table, which outlives the window) with `secondsLeft` on its countdown; false
    /// when it cannot be opened.
    virtual bool OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) = 0;
    /// Opens the play window on the next level of tile `index` of postcard `cardID` (with the
    /// white flash).
    virtual void OpenActivityChallangeGame(int cardID, int index) = 0;

    /// A window closed: the drawing caches give back, after the next frame, the copies that
    /// frame does not draw. The default (and the null form) has nothing to give back.
    virtual void ReleaseUndrawnPictures() {}

    // --- what the developer cheat tools switch and trigger (game/devtools) ---
    /// Passes interstitials (true: every request succeeds at once without an ad) or asks the
    /// ad policy again (false).
    virtual void SetPassInterstitialAds(bool pass) = 0;
    /// The same for rewarded ads.
    virtual void SetPassRewardAds(bool pass) = 0;
    /// Shows or hides the in-game log console.
    virtual void SetDebugLogCanvansState(bool isShow) = 0;
    /// Ends the app after the current frame (it saves on quitting, as always).
    virtual void Quit() = 0;
    /// Ad test hook: a rewarded ad whose result is only logged.
    virtual void ClickReward() = 0;
    /// Ad test hook: an interstitial whose result is only logged.
    virtual void ClickInteratial() = 0;
    /// Ad test hook: shows the banner.
    virtual void ShowBanner() = 0;
    /// Ad test hook: hides the banner.
    virtual void HideBanner() = 0;

    /// The player's saved record of type T; none without a game.
    template <class T> std::shared_ptr<T> SaveData() {
        DataManager* data = Data();
        return data != nullptr ? data->GetSaveDataAsset<T>() : nullptr;
    }
};

/// The installed services, or the null form when none is installed. Main thread only.
GameServices& Services();
/// Installs `services` (not owned; it must stay alive until replaced or cleared); nullptr
/// goes back to the null form.
void SetServices(GameServices* services);

} // namespace VantyrGame
