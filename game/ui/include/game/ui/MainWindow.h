#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/config/ActivityCFG.h"
#include "game/ui/AwardsTabPage.h"
#include "game/ui/DailyTabPage.h"
#include "game/ui/HomeUIPage.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindowButtomUIController.h"
#include "game/ui/UIPage.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantyrGame {

/// What the main window is opened with.
struct MainWindowOpening {
    /// The tab it opens on.
    MainUIType page = MainUIType::Home;

    /// The array form [page (MainUIType)].
    static MainWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The home screen between levels: the Home, Daily and Awards pages and their bottom bar tabs,
/// re-skinned while an activity runs or is announced. Opened once per scene and never closed.
/// Template fields "sp_NormalBg", "sp_DiEffect",
/// "sp_DiWhiteDi": sprite keys. Main thread only.
class MainWindow : public TypedWindow<MainWindowOpening> {
public:
    MainWindowButtomUIController* homeUI = nullptr;
    MainWindowButtomUIController* dailyUI = nullptr;
    MainWindowButtomUIController* awardsUI = nullptr;
    HomeUIPage* homeUIPage = nullptr;
    DailyTabPage* dailyUIPage = nullptr;
    AwardsTabPage* awardUIPage = nullptr;
    MainUIType nowMainUIType = MainUIType::None;
    engine::Image* image_Bg = nullptr;
    engine::Image* image_Di = nullptr;
    std::string sp_NormalBg;
    std::string sp_DiEffect;
    std::string sp_DiWhiteDi;
    /// The activity skin once its pictures arrived; none otherwise.
    std::shared_ptr<engine::Sprite> sp_ActivityDi;
    std::shared_ptr<engine::Sprite> sp_ActivityDiEffect;
    engine::Text* txt_Home = nullptr;
    engine::Text* txt_Daily = nullptr;
    engine::Text* txt_Awards = nullptr;

    void AwakeWindow() override;
    void Open(const MainWindowOpening& opening) override;
    /// Refreshes the Home page, redraws the calendar and refreshes the Awards page.
    void FlashWindow() override;

    /// With `isChangeType` switches to Home first; then refreshes the Home page.
    void FlashHomePage(bool isChangeType);
    /// A finished daily day "yyyyMMdd" collected: the Daily tab, then its medal landing from the
    /// world position `pos`.
    void ShowDailyGetAni(const std::string& gameID, engine::Vec3 pos);
    /// Asks the game manager for background music 1.
    void PlayBGM();
    /// Tab taps and programmatic switches: bar look, tab event, page change.
    void OnHomeSelectChange(MainUIType type);
    void OnChangePage(MainUIType type);
    void OnChangeDiEffect(MainUIType type);
    /// The activity skin, told once by the Home page.
    void OnActivityCheckEnd(const ActivityOpenInfoCFG* cfg, bool isCommingSoon);
    void OnActivityEnd();

    /// Reads the three sprite keys.
    void deserialize(const nlohmann::json& fields) override;

private:
    UIPage* PageOf(MainUIType type) const;
    MainWindowButtomUIController* TabOf(MainUIType type) const;
    void FadeBackgroundTo(std::function<void()> swap);
};

} // namespace VantyrGame
