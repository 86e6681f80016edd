#pragma once

#include <functional>
#include <memory>
#include <string>

namespace VantyrGame {

class ActivityTowerDataInfo;
struct ActivityOpenInfoCFG;

/// Opening and closing the windows and game modes that live in the layers above the one
/// asking. Main thread only.
class NavigationService {
public:
    virtual ~NavigationService() = default;
    /// Opens the play window on the player's current main level (with the white flash).
    virtual void OpenNormalGame() = 0;
    /// Opens the play window on the daily level of `levelID` (with the white flash).
    virtual void OpenDailyGame(const std::string& levelID) = 0;
    /// Opens the play window on the tower's lowest unfinished floor (with the white flash).
    virtual void OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo> tower) = 0;
    /// Opens the play window on the next level of tile `index` of postcard `cardID` (with the
    /// white flash).
    virtual void OpenPostcardGame(int cardID, int index) = 0;
    /// Closes the play window (a level that cannot be loaded ends there).
    virtual void CloseGameWindow() = 0;
    /// The leave-level dialog; `onConfirm` runs when the player leaves, `from` is the
    /// analytics origin.
    virtual void OpenConfirmWindow(std::function<void()> onConfirm, int from) = 0;
    /// Starts (or restarts) the tutorial: `isCanSkip` offers the skip button after the third
    /// find, `from` is the analytics origin (0 first start, 1 replay, 2 restart after losing),
    /// `keepSkip` keeps the skip setting of the previous start.
    virtual void StartNewGuide(bool isCanSkip, int from, bool keepSkip) = 0;
    /// Opens the daily challenge's welcome; false when it cannot be opened.
    virtual bool OpenDailyWelcome() = 0;
    /// Opens the tower activity window on the running activity `activity` (an entry of the
    /// activity table, which outlives the window) with `secondsLeft` on its countdown; false
    /// when it cannot be opened.
    virtual bool OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) = 0;
    /// The same for the postcard activity window.
    virtual bool OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) = 0;
    /// A window closed: the drawing caches give back, after the next frame, the copies that
    /// frame does not draw.
    virtual void ReleaseUndrawnPictures() = 0;
};

/// Without a game nothing opens (the openers that answer say false) and nothing is freed.
class NullNavigationService : public NavigationService {
public:
    void OpenNormalGame() override {}
    void OpenDailyGame(const std::string&) override {}
    void OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo>) override {}
    void OpenPostcardGame(int, int) override {}
    void CloseGameWindow() override {}
    void OpenConfirmWindow(std::function<void()>, int) override {}
    void StartNewGuide(bool, int, bool) override {}
    bool OpenDailyWelcome() override { return false; }
    bool OpenTowerActivity(const ActivityOpenInfoCFG&, double) override { return false; }
    bool OpenPostcardActivity(const ActivityOpenInfoCFG&, double) override { return false; }
    void ReleaseUndrawnPictures() override {}
};

/// The installed navigation (SetServices), else the null form. Main thread only.
NavigationService& Navigation();

} // namespace VantyrGame
