#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/PlayerDataAsset.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantyrGame {

/// What the daily result window is opened with, in the order of its opening array.
struct DailySettleWindowOpening {
    /// The day whose turn was just won (its count already includes that turn).
    std::shared_ptr<OneDayGameLevelInMonth> dayLevel;
    /// Seconds spent on the turn.
    float seconds = 0.0f;

    /// The array form [day record (shared_ptr<OneDayGameLevelInMonth>), seconds (float)].
    static DailySettleWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The result of a won daily turn: the day's medal filling by its turns, the turn count or the
/// congratulations of a finished day, the gift bar (and the rewards window at a full gift
/// cycle), then next turn / back to the calendar, or collect for a finished day, which lands
/// the medal in the calendar. Template "DailySettleWindow" with the children named as the
/// fields, the button bar "buttomGroup" a group. Made once by the window manager; main thread.
class DailySettleWindow : public TypedWindow<DailySettleWindowOpening> {
public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kButtonFadeSeconds = 0.25f;

    engine::ComponentRef<engine::Image> img_IconFill;
    engine::ComponentRef<engine::Text> txt_ProgressState;
    engine::ComponentRef<engine::Text> txt_Congratulations;
    engine::ComponentRef<engine::Text> txt_ChallangeFinished;
    engine::ComponentRef<engine::Text> txt_Reward;
    engine::ComponentRef<engine::Text> txt_Complete;
    engine::ComponentRef<engine::Text> txt_ProgressStateNum;
    engine::NodeRef img_Box;
    engine::NodeRef img_BoxOpen;
    engine::ComponentRef<engine::Image> img_Progress;
    engine::ComponentRef<engine::Group> buttomGroup;
    engine::NodeRef obj_NewState;
    engine::ComponentRef<engine::Text> txt_NewState;
    engine::NodeRef obj_Collect;
    engine::ComponentRef<engine::Text> txt_Collect;
    engine::NodeRef obj_BackToChallange;
    engine::ComponentRef<engine::Text> txt_BackToChallange;
    engine::NodeRef guang;
    std::string str_Complete;
    std::shared_ptr<PlayerDataAsset> playerDataAsset;
    engine::Tween seq;
    bool isDayCompleted = false;
    float progress = 0.0f;
    std::string gameID;
    std::shared_ptr<OneDayGameLevelInMonth> dayLevel;

    void AwakeWindow() override;
    void Open(const DailySettleWindowOpening& opening) override;
    /// Back to the main window: its music and its home page refreshed.
    void CloseWindow() override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static DailySettleWindow* Get();

private:
    void ResetView();
    void SetTexts();
    void ShowResult();
    void PlayFill();
    void OnButtonsShown();
};

} // namespace VantyrGame
