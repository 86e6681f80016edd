#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/data/ActivityCardData.h"
#include "game/data/ActivityTowerData.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/GameLevel.h"
#include "game/data/PlayerDataAsset.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/play/DelayedCalls.h"
#include "game/play/DifferenceCompletedObj.h"
#include "game/play/DifferenceGame.h"
#include "game/play/DifferenceLifeObj.h"
#include "game/play/DifferencesZoomMoveHelper.h"
#include "game/play/IdleGuide.h"
#include "game/play/LevelClock.h"
#include "game/play/PlayMode.h"
#include "game/sdk/EventParams.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// What the play window is opened with: the mode and what it plays. Made with the maker of its
/// mode; the fields of the other modes stay empty.
struct GameWindowOpening {
    GameType gameType = GameType::NormalGame;
    /// DailyGame: the day (eight digits, year month day).
    std::string dayID;
    /// Activity, Card: the postcard.
    int cardID = -1;
    /// Activity, Tower: the tower activity record.
    std::shared_ptr<ActivityTowerDataInfo> tower;
    /// NewGuideGame: the tutorial level record.
    std::shared_ptr<GameLevel> tutorialLevel;
    /// Activity: which activity.
    ActivityType activityType = ActivityType::Card;
    /// Activity, Card: the piece of the postcard.
    int pieceIndex = -1;

    /// The player's current main level.
    static GameWindowOpening Normal();
    /// The current level of the day `dayID`.
    static GameWindowOpening Daily(std::string dayID);
    /// The current level of piece `pieceIndex` of postcard `cardID`.
    static GameWindowOpening Postcard(int cardID, int pieceIndex);
    /// The current floor of the tower activity `tower`.
    static GameWindowOpening Tower(std::shared_ptr<ActivityTowerDataInfo> tower);
    /// The tutorial level `level`.
    static GameWindowOpening Tutorial(std::shared_ptr<GameLevel> level);

    /// The array forms: [NormalGame]; [DailyGame, dayID (std::string)]; [Activity, cardID (int),
    /// Card, pieceIndex (int)]; [Activity, tower (shared_ptr<ActivityTowerDataInfo>), Tower, not
    /// read]; [NewGuideGame, tutorialLevel (shared_ptr<GameLevel>)].
    static GameWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The play window: opens a level of a mode and keeps what every mode shares: the score and the
/// found-counter row, the hearts and the clock, hints, the idle finger, the win animation and
/// the buttons. What differs by mode (how a level starts, the penalty of a wrong tap, what
/// runs out, what follows a win or a loss) is the opening's `PlayMode` (PlayMode.h). Made once
/// by the window manager and reopened for every level. Main thread.
class GameWindow : public TypedWindow<GameWindowOpening> {
public:
    static constexpr int kStartLives = 3;
    static constexpr float kFlashInterval = 0.08f;

    int nowScore = 0;
    int targetScore = 0;
    bool isGamePlaying = false;
    bool isInTips = false;
    GameType gameType = GameType::NormalGame;
    ActivityType activityType = ActivityType::Card;
    std::shared_ptr<PlayerDataAsset> playerDataAsset;
    /// The undo and help uses a completed postcard awards.
    std::shared_ptr<SpecialGameDataAsset> specialDataAsset;
    std::string setingInfo1;
    std::string setingInfo2;
    /// The opening of the level being played, for a restart.
    GameWindowOpening nowWindowPar;
    std::shared_ptr<GameLevel> nowGameLevel;
    /// The day being played in the daily mode; none in the others.
    std::shared_ptr<OneDayGameLevelInMonth> nowDayLevel;
    /// The postcard piece being played; none outside the postcard mode.
    std::shared_ptr<ActivityCardChipData> nowCardChipLevel;
    /// The tower activity and its floor being played; none outside the tower mode.
    std::shared_ptr<ActivityTowerDataInfo> towerDataInfo;
    std::shared_ptr<ActivityTowerData> nowTowerLevel;
    /// Floors from the won tower floor to the next postcard piece, set at a tower win.
    int nextDistance = 0;
    int openCount = 0;
    float consumingTime = 0.0f;
    LevelClock clock;
    IdleGuide guide;

    engine::ComponentRef<DifferenceGame> game;
    engine::ComponentRef<DifferencesZoomMoveHelper> zoomMoveHelper;

    void AwakeWindow() override;
    void Open(const GameWindowOpening& opening) override;
    void CloseWindow() override;

    /// The level object's events.
    virtual void OnGameChange(DifferenceEvent eventName, const DifferenceEventInfo& infos);
    virtual void ScoreValueChange(int changeValue);
    virtual void JudgeIsGameCompleted();
    virtual void JudgeIsGameOver();
    virtual void StartGame(const std::string& levelID);
    /// Opens the level-download window with the level's template key.
    virtual void LoadGameSource(const std::string& levelID);
    virtual void UpdateGameInfo();
    /// Hint button (`isClickPoint` true) or the hint bought with an ad.
    virtual void ShowTips(bool isClickPoint);
    virtual void InitLevelState();
    virtual void InitTipsState();

    /// The hints the button offers: the hints and the postcards' help uses together.
    int HintStock() const;
    /// True while an undo use can take back a wrong tap of this level.
    bool CanUndo() const;
    /// The undo button: spends an undo use to take back the last wrong tap of the level, its
    /// life or its seconds coming back; does nothing when `CanUndo` is false.
    void UndoLastWrongTap();
    /// The out-of-lives window's reward: lives back to the level's start value.
    void GetLives();
    /// Sets the lives and their hearts (full up to `lives`, the rest grey).
    void SetLives(int lives);
    /// Lives + `change` (not below 0): the heart just lost shakes, then `JudgeIsGameOver`.
    void LifeValueChange(int change);
    /// Takes `seconds` off the clock and shows the penalty text rising and fading over 1 s; the
    /// clock check of the next frame ends the level when it is out.
    void RedeceGameTime(float seconds);
    /// Opens the level-download window with a template key; false without that window.
    bool LoadTemplate(const std::string& key);
    /// Shows the progress text with `progress`.
    void ShowLevelProgress(const std::string& progress);
    /// The win sequence: both pictures back to normal size, the completion flash, the
    /// interstitial at `interstitial`; then `handOver` (also when the ad fails). The sequence
    /// is dropped with the window.
    void WinThenHandOver(const char* interstitial, std::function<void()> handOver);
    /// Starts `nowGameLevel` from its beginning on a fresh clock; false (logged) without a level.
    bool StartTimedLevel();
    /// Starts `nowGameLevel` in this window at once, on the clock still running: the finished
    /// level's marks, zoom and input mask go first. Closes the window without a level.
    void StartNextLevelInPlace();
    /// Closes the window on the next frame (a level that ends without a window to follow).
    void CloseNextFrame();
    /// The rules of the current opening (before the first one: of the main run); set on waking.
    PlayMode* Mode() const { return mode_.get(); }
    /// The out-of-time window's reward: a minute on the clock and the level runs again.
    void GetTimes();
    void StopGame() { isGamePlaying = false; }
    void ContinueGame() { isGamePlaying = true; }
    void UpdateLevelName(const std::string& name);
    void UpdateLevelProgress(const std::string& progress);
    void HideTips();
    /// Runs the completion flash and calls `action` when it ends; a run still going is dropped
    /// with its action.
    void ShowCompletedAni(std::function<void()> action);
    /// The template key of a level: its table entry, else the first level's.
    static std::string ClickAreaKey(const std::string& levelID);
    /// The level's start lives ("levelStartState" as a number); 3, with a warning, when it is none.
    static int StartLivesOf(const GameLevel& level);
    /// True while the player sees this window: it is open, no full-screen ad covers the game
    /// and no open window lies above it (a later window of its layer or any of a higher one).
    /// The clock of a timed level runs only then.
    bool SeenByPlayer() const;
    /// Lives left in the current normal level.
    int Lives() const { return playerDataAsset ? playerDataAsset->playerLifeCount : lives_; }

    /// The window of the active game scene, made on first request; none without a window manager.
    static GameWindow* Get();

    /// Prepares the found-counter row for `count` differences, all grey, laid out inside its pill.
    void InitCompletedState(int count);

protected:
    void update(float dt) override;

private:
    void SetCounterFound(int index);
    void RefreshTips();
    void ShowGuideFinger();
    void HideGuideFinger(int reason);
    void ShowClock(float seconds);
    // Spends one of the hint stock: a hint first, else a help use.
    void SpendHint();
    void RefreshUndo();
    // The note over the undo button of why it did nothing, for a moment.
    void ShowUndoNote(int textId);
    // A wrong tap seen by the mode: what it cost is kept for the undo button.
    void OnWrongTap();
    void Fly(bool last, engine::Vec3 start, int counterIndex);
    // The click event `action` on the mode's analytics page, when it has one.
    void LevelEvent(const char* action, const Corvane::ParamList& args = {});

    engine::NodeRef zhezhao;
    engine::NodeRef obj_Back;
    engine::NodeRef obj_Setting;
    engine::NodeRef obj_Test;
    engine::ComponentRef<engine::Text> txt_LevelName;
    engine::ComponentRef<engine::Text> txt_Progress;
    engine::NodeRef obj_CompletedState;
    engine::NodeRef obj_CompletedObj;
    engine::NodeRef obj_LifeState;
    engine::NodeRef obj_TimeState;
    engine::ComponentRef<engine::Image> img_Clock;
    engine::ComponentRef<engine::Text> txt_NowTime;
    engine::ComponentRef<engine::Text> txt_LoseTime;
    engine::NodeRef obj_Tips;
    engine::ComponentRef<engine::Text> txt_Tips;
    engine::NodeRef img_Ad;
    engine::NodeRef obj_Undo;
    engine::ComponentRef<engine::Text> txt_Undo;
    engine::ComponentRef<engine::Group> undoGroup_;
    engine::NodeRef obj_UndoNote;
    engine::ComponentRef<engine::Text> txt_UndoNote;
    engine::NodeRef guideFinger;
    engine::ComponentRef<engine::Group> newGuideTipsCG;
    engine::NodeRef trans_Effect;
    std::vector<engine::NodeRef> targetPos;
    std::vector<engine::ComponentRef<DifferenceCompletedObj>> completedObjs;
    std::vector<engine::ComponentRef<DifferenceLifeObj>> lifeObjs;
    engine::Color startTimeColor{};

    std::unique_ptr<PlayMode> mode_;
    DelayedCalls calls_;
    // Openings and completion runs are numbered so that a flight or a flash still going from
    // an earlier one does nothing when it ends.
    int opening_ = 0;
    int completionRun_ = 0;
    float loseTimeAge_ = -1.0f;
    float loseTimeStartY_ = 0.0f;
    float guideFade_ = -1.0f;
    int lives_ = kStartLives;
    // What the last wrong tap of the level took, until an undo gives it back.
    struct WrongTapCost {
        int lives = 0;
        float seconds = 0.0f;
    };
    std::optional<WrongTapCost> lastWrongTap_;
    int undoNote_ = 0;
};

/// Registers the play window's behaviours and the result windows for templates.
void RegisterPlayBehaviours();

} // namespace VantyrGame::Games
