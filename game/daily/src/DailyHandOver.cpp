/*
 * Wraps the play window's daily rules so that a won turn ends in the daily result window.
 * `InstallDailyHandOver` registers a factory that builds the window's own rules and puts them
 * inside `DailyResultMode`. That class passes the other calls on unchanged and handles the
 * completion itself.
 */
#include "game/daily/DailyHandOver.h"

#include "game/daily/DailySettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/LevelRewards.h"
#include "game/play/PlayMode.h"

#include <memory>
#include <string>
#include <utility>

namespace VantyrGame {

namespace {

using Games::GameWindow;
using Games::PlayMode;

// The play window's own daily rules, with the won turn handed to the daily result window.
class DailyResultMode : public PlayMode {
public:
    // Takes ownership of the wrapped rules, which the forwarding calls below use without a null
    // check.
    DailyResultMode(GameWindow& window, std::unique_ptr<PlayMode> rules)
        : PlayMode(window), rules_(std::move(rules)) {}

    GameType Type() const override { return rules_->Type(); }
    Games::PlayLimit Limit() const override { return rules_->Limit(); }
    bool Start(const Games::GameWindowOpening& opening) override { return rules_->Start(opening); }
    bool ShowLevelInfo() override { return rules_->ShowLevelInfo(); }
    void OnWrongTap() override { rules_->OnWrongTap(); }
    void OnOutOfTime() override { rules_->OnOutOfTime(); }
    void OnOutOfLives() override { rules_->OnOutOfLives(); }
    void AfterCompletion() override { rules_->AfterCompletion(); }
    bool ShowsIdleFinger() const override { return rules_->ShowsIdleFinger(); }
    std::string AnalyticsPage() const override { return rules_->AnalyticsPage(); }
    std::string WrongTapLevel() const override { return rules_->WrongTapLevel(); }

    // Replaces the wrapped rules' completion, which is not called from here. The saved counts are
    // raised before the hand-over, because the result window reads them to draw its bars.
    void OnCompleted() override {
        if (window_.playerDataAsset) {
            ++window_.playerDataAsset->completedGameCount;
            // The gift is the player's before the interstitial and the result window show it.
            Games::GrantGiftIfEarned(*window_.playerDataAsset);
        }
        if (window_.nowDayLevel) {
            window_.nowDayLevel->AddFinishCount();
        }
        // The callback may run after the play window is gone, so it holds a reference it can test
        // instead of `this`.
        window_.WinThenHandOver("DailyCompleted", [self = engine::ComponentRef<GameWindow>(&window_)] {
            if (!self) {
                return;
            }
            if (DailySettleWindow* result = DailySettleWindow::Get()) {
                result->Open({self->nowDayLevel, self->consumingTime});
            }
            // Closed last, after the day record and time have been read from it, and also when
            // there is no result window.
            self->CloseWindow();
        });
    }

private:
    std::unique_ptr<PlayMode> rules_;
};

} // namespace

void InstallDailyHandOver() {
    Games::SetPlayModeFactory(Games::PlayModeKind::Daily,
                              [](GameWindow& window) -> std::unique_ptr<PlayMode> {
                                  return std::make_unique<DailyResultMode>(
                                      window, Games::MakeOwnPlayMode(Games::PlayModeKind::Daily, window));
                              });
}

} // namespace VantyrGame
