/*
 * Runs a level from opening to win or loss, leaving the rules that differ between game types to a
 * mode object. Open() clears the previous level's state, builds the mode and lets it start, and
 * StartGame() closes the running picture and asks for the next one's resources. The picture
 * reports taps to OnGameChange(), which updates cost, score and hints. Each counted find flies a
 * spark to its counter dot, and the arrival of the last one leads to completion. update() drives
 * delayed calls, fades and the countdown, while opening_ and completionRun_ let late callbacks
 * notice that their moment has passed.
 */
#include "game/play/GameWindow.h"

#include "PlayIds.h"
#include "engine/app/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/config/LevelCFG.h"
#include "game/content/LoadResourceWindow.h"
#include "game/core/ExtensionTool.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeHelper.h"
#include "game/play/Markers.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/MainWindow.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>

namespace VantyrGame::Games {

namespace {
using TesselTool::Utils::ExtensionTool;

constexpr engine::Color kWarningRed{0.92f, 0.22f, 0.2f, 1.0f};
// The penalty text rises from just over the clock to well above it while it fades.
constexpr float kLoseTimeRestY = -25.0f;
constexpr float kLoseTimeRiseY = -65.0f;
constexpr const char* kClockNormal = "ui/clock_normal";
constexpr const char* kClockWarning = "ui/clock_warning";
constexpr float kUndoDimmedAlpha = 0.4f;
constexpr float kUndoNoteSeconds = 1.5f;

// Accepts an empty reference, so nodes can be switched without a check at each call.
void SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.get()) {
        n->setActive(active);
    }
}

void Bound(engine::Node& from, const char* name, engine::NodeRef& into) {
    into = &engine::bindChild<engine::Node>(from, name);
}

template <class T> void BindComponent(engine::Node& from, const char* name, engine::ComponentRef<T>& into) {
    into.reset(&engine::bindChild<T>(from, name));
}

engine::ComponentRef<GameWindow>& Cached() {
    static engine::ComponentRef<GameWindow> window;
    return window;
}
} // namespace

GameWindowOpening GameWindowOpening::Normal() {
    return {};
}

GameWindowOpening GameWindowOpening::Daily(std::string dayID) {
    GameWindowOpening opening;
    opening.gameType = GameType::DailyGame;
    opening.dayID = std::move(dayID);
    return opening;
}

GameWindowOpening GameWindowOpening::Postcard(int cardID, int pieceIndex) {
    GameWindowOpening opening;
    opening.gameType = GameType::Activity;
    opening.cardID = cardID;
    opening.activityType = ActivityType::Card;
    opening.pieceIndex = pieceIndex;
    return opening;
}

GameWindowOpening GameWindowOpening::Tower(std::shared_ptr<ActivityTowerDataInfo> tower) {
    GameWindowOpening opening;
    opening.gameType = GameType::Activity;
    opening.tower = std::move(tower);
    opening.activityType = ActivityType::Tower;
    return opening;
}

GameWindowOpening GameWindowOpening::Tutorial(std::shared_ptr<GameLevel> level) {
    GameWindowOpening opening;
    opening.gameType = GameType::NewGuideGame;
    opening.tutorialLevel = std::move(level);
    return opening;
}

// Reads the positional form of an opening, where element 0 is the game type and decides what
// follows. {Activity, 7, Card, 2} gives card 7 and piece 2, the same fields that Postcard(7, 2)
// sets. For other activities element 1 is the tower record.
GameWindowOpening GameWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    GameWindowOpening opening;
    OpeningReader in(par, window);
    in.Read(opening.gameType);
    switch (opening.gameType) {
    case GameType::NormalGame:
        break;
    case GameType::DailyGame:
        in.Read(opening.dayID);
        break;
    case GameType::Activity:
        // Element 2 says which activity, and so what elements 1 and 3 are.
        in.At(2).Read(opening.activityType).At(1);
        if (opening.activityType == ActivityType::Card) {
            // The reader is back at element 1, the card. Skip() passes the activity type that was
            // already read, which leaves element 3, the piece.
            in.Read(opening.cardID).Skip().Read(opening.pieceIndex);
        } else {
            in.Read(opening.tower);
        }
        break;
    case GameType::NewGuideGame:
        in.Read(opening.tutorialLevel);
        break;
    }
    return opening;
}

// std::stoi takes leading digits, so "5" and "5x" both give 5. Empty or non-numeric text and
// numbers too large for an int make it throw, and the level then starts with kStartLives.
int GameWindow::StartLivesOf(const GameLevel& level) {
    try {
        return std::stoi(level.levelStartState);
    } catch (const std::exception&) {
        engine::log::warning("GameWindow: level " + level.levelID + " has no start lives ('" +
                             level.levelStartState + "'); it starts with 3");
        return kStartLives;
    }
}

GameWindow* GameWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::gameWindowPath);
}

// Maps a level ID to its resource key through the level table. A missing table, a missing row or
// an empty click-area ID all fall back to the first stage's area, so the loader is given a
// non-empty key in each case.
std::string GameWindow::ClickAreaKey(const std::string& levelID) {
    if (const LevelCFGDataAsset* table = Records().LevelTable()) {
        if (const LevelItemCFG* item = table->GetLevelItem(levelID);
            item != nullptr && !item->clickAreaID.empty()) {
            return item->clickAreaID;
        }
    }
    return "ClickArea_Stage_1";
}

void GameWindow::AwakeWindow() {
    engine::Node& root = node();
    // The game and the zoom helper are two components of the same node.
    game.reset(&engine::bindChild<DifferenceGame>(root, "obj_Game"));
    zoomMoveHelper.reset(&engine::bindChild<DifferencesZoomMoveHelper>(root, "obj_Game"));
    Bound(root, "zhezhao", zhezhao);
    Bound(root, "obj_Back", obj_Back);
    Bound(root, "obj_Setting", obj_Setting);
    Bound(root, "obj_Test", obj_Test);
    BindComponent(root, "txt_LevelName", txt_LevelName);
    BindComponent(root, "txt_Progress", txt_Progress);
    Bound(root, "obj_CompletedState", obj_CompletedState);
    Bound(root, "obj_CompletedObj", obj_CompletedObj);
    Bound(root, "obj_LifeState", obj_LifeState);
    Bound(root, "obj_TimeState", obj_TimeState);
    BindComponent(root, "img_Clock", img_Clock);
    BindComponent(root, "txt_NowTime", txt_NowTime);
    BindComponent(root, "txt_LoseTime", txt_LoseTime);
    Bound(root, "obj_Tips", obj_Tips);
    BindComponent(root, "txt_Tips", txt_Tips);
    Bound(root, "img_Ad", img_Ad);
    Bound(root, "obj_Undo", obj_Undo);
    BindComponent(root, "txt_Undo", txt_Undo);
    Bound(root, "obj_UndoNote", obj_UndoNote);
    BindComponent(root, "txt_UndoNote", txt_UndoNote);
    undoGroup_.reset(&obj_Undo->getOrAdd<engine::Group>());
    Bound(root, "guideFinger", guideFinger);
    BindComponent(root, "newGuideTipsCG", newGuideTipsCG);
    Bound(root, "trans_Effect", trans_Effect);
    for (const auto& heart : obj_LifeState->children()) {
        if (auto* life = heart->get<DifferenceLifeObj>()) {
            lifeObjs.emplace_back(life);
        } else {
            engine::log::error("GameWindow: heart '" + heart->path() + "' has no DifferenceLifeObj");
        }
    }
    // The way points are optional: without this node targetPos stays empty and the last spark gets
    // no points to pass.
    if (engine::Node* points = root.findDescendant("obj_TargetPos")) {
        for (const auto& point : points->children()) {
            targetPos.emplace_back(point.get());
        }
    }
    // Kept hidden as the template from which InitCompletedState() clones the counter dots.
    obj_CompletedObj->setActive(false);

    // Until its first opening the window follows the rules of the mode its fields start in.
    mode_ = MakePlayMode(KindOf(nowWindowPar), *this);
    // Registered only once mode_ exists, because OnGameChange() calls into the mode.
    game->InitDifferenceGame(
        [this](DifferenceEvent e, const DifferenceEventInfo& infos) { OnGameChange(e, infos); });
    setingInfo1 = Texts().Get(TextIds::Continue);
    setingInfo2 = Texts().Get(TextIds::Restart);
    OnClick(*obj_Back, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        LevelEvent("back");
        // The confirm action may run when this window is already gone, so it holds a reference it
        // can test.
        engine::ComponentRef<GameWindow> self(this);
        Navigation().OpenConfirmWindow(
            [self] {
                if (self) {
                    self->mode_->OnLeave();
                }
            },
            AnalyticsOriginOf(gameType).leaveLevel);
    });
    OnClick(*obj_Setting, [this](const engine::PointerEvent&, const ObjectArray&) {
        // Play is paused before the settings window is looked up, so the countdown stands still
        // while it is open. If no settings window can be had, play resumes at once, as nothing
        // else would lift the pause.
        isGamePlaying = false;
        Sounds().Play(SoundIds::Tap);
        LevelEvent("setting");
        UIManager* windows = UIManager::Instance();
        SettingWindow* settings = windows != nullptr ? windows->GetSettingWindow() : nullptr;
        if (settings == nullptr) {
            isGamePlaying = true;
            return;
        }
        const int origin = AnalyticsOriginOf(gameType).settings;
        engine::ComponentRef<GameWindow> self(this);
        engine::ComponentRef<SettingWindow> settingRef(settings);
        WindowAction resume = [self, settingRef] {
            if (self) {
                self->isGamePlaying = true;
            }
            if (settingRef) {
                settingRef->CloseWindow();
            }
        };
        WindowAction restart = [self, settingRef] {
            if (self) {
                // Copied first because Open() takes its argument by reference and assigns it to
                // nowWindowPar, the very field that is being passed on.
                const GameWindowOpening opening = self->nowWindowPar;
                self->Open(opening);
            }
            if (settingRef) {
                settingRef->CloseWindow();
            }
        };
        // Read again: the player may have changed the language since the window woke.
        setingInfo1 = Texts().Get(TextIds::Continue);
        setingInfo2 = Texts().Get(TextIds::Restart);
        settings->Open({.origin = origin,
                        .firstLabel = setingInfo1,
                        .secondLabel = setingInfo2,
                        .firstAction = resume,
                        .secondAction = restart});
    });
    OnClick(*obj_Test, [this](const engine::PointerEvent&, const ObjectArray&) { game->TestClick(); });
    playerDataAsset = SavedRecord<PlayerDataAsset>();
    specialDataAsset = SavedRecord<SpecialGameDataAsset>();
    OnClick(*obj_Undo, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        UndoLastWrongTap();
    });
    // Needs the two records fetched above, since the count it shows is taken from them.
    InitTipsState();
    // Taken before a warning can turn the text red. InitLevelState(), GetTimes() and the end of
    // the one-minute warning put this colour back.
    startTimeColor = txt_NowTime->color();
    zoomMoveHelper->Init();
    if (auto* text = root.findDescendant("txt_NewGuideTips")) {
        if (auto* label = text->get<engine::Text>()) {
            label->setText(Texts().Get(TextIds::IdleTip));
        }
    }
}

void GameWindow::InitTipsState() {
    SetActive(obj_Tips, true);
    RefreshTips();
    OnClick(*obj_Tips, [this](const engine::PointerEvent&, const ObjectArray&) {
        if (guide.isShowingNewGuide) {
            HideGuideFinger(1);
        }
        ShowTips(true);
    });
}

// Adds two stocks and counts a missing record or a negative number as 0: 2 and 3 give 5, while -1
// and 3 give 3. SpendHint() takes from playerTipsCount first and touches helpCount only when the
// former has nothing left.
int GameWindow::HintStock() const {
    return (playerDataAsset ? std::max(0, playerDataAsset->playerTipsCount) : 0) +
           (specialDataAsset ? std::max(0, specialDataAsset->helpCount) : 0);
}

void GameWindow::SpendHint() {
    if (playerDataAsset && playerDataAsset->playerTipsCount > 0) {
        --playerDataAsset->playerTipsCount;
    } else if (specialDataAsset && specialDataAsset->helpCount > 0) {
        --specialDataAsset->helpCount;
    }
}

void GameWindow::RefreshTips() {
    const int count = HintStock();
    txt_Tips->setText(std::to_string(count));
    SetActive(img_Ad, count <= 0);
}

// An undo needs a remembered wrong tap, a use left and a running level. RefreshUndo() and
// UndoLastWrongTap() both rely on this one test, so a new condition belongs here.
bool GameWindow::CanUndo() const {
    return lastWrongTap_.has_value() && specialDataAsset && specialDataAsset->unDoCount > 0 && isGamePlaying;
}

void GameWindow::RefreshUndo() {
    txt_Undo->setText(std::to_string(specialDataAsset ? std::max(0, specialDataAsset->unDoCount) : 0));
    // Dimmed while there is nothing it can do: no use left, or no wrong tap to take back.
    undoGroup_->setAlpha(CanUndo() ? 1.0f : kUndoDimmedAlpha);
}

// Finds the price of a wrong tap by comparing lives and clock before and after the mode has
// charged it, so the undo needs no knowledge of each mode's rules. Lives going from 3 to 2 are
// remembered as one life, a clock going from 95 to 85 as ten seconds. A tap that cost nothing
// leaves the earlier record in place.
void GameWindow::OnWrongTap() {
    const int livesBefore = Lives();
    const float secondsBefore = clock.totalTime;
    mode_->OnWrongTap();
    const WrongTapCost cost{livesBefore - Lives(), secondsBefore - clock.totalTime};
    if (cost.lives > 0 || cost.seconds > 0.0f) {
        lastWrongTap_ = cost;
    }
    RefreshUndo();
}

void GameWindow::ShowUndoNote(int textId) {
    txt_UndoNote->setText(Texts().Get(textId));
    SetActive(obj_UndoNote, true);
    // Each note gets its own number, so the timer of an old note can't hide a newer one. With
    // notes shown at 0 and 1 seconds, the timer at 1.5 finds a changed number and does nothing,
    // and the one at 2.5 hides the note.
    const int note = ++undoNote_;
    calls_.After(kUndoNoteSeconds, [this, note] {
        if (undoNote_ == note) {
            SetActive(obj_UndoNote, false);
        }
    });
}

// Gives back what the last costly wrong tap took and spends one use. When an undo is refused, a
// note says whether uses or a wrong tap are lacking, but only while the level is running.
void GameWindow::UndoLastWrongTap() {
    if (!CanUndo()) {
        if (isGamePlaying) {
            ShowUndoNote(specialDataAsset && specialDataAsset->unDoCount > 0 ? TextIds::NothingToUndo
                                                                             : TextIds::NoUndoLeft);
        }
        return;
    }
    SetActive(obj_UndoNote, false);
    const WrongTapCost cost = *lastWrongTap_;
    // Cleared so that one wrong tap can't be paid back twice; a second undo needs a new wrong tap.
    lastWrongTap_.reset();
    --specialDataAsset->unDoCount;
    if (cost.lives > 0) {
        SetLives(Lives() + cost.lives);
    }
    if (cost.seconds > 0.0f) {
        clock.totalTime += cost.seconds;
        ShowClock(clock.totalTime);
    }
    engine::log::info("GameWindow: a wrong tap undone; undo uses left " +
                      std::to_string(specialDataAsset->unDoCount));
    RefreshUndo();
}

// A mode that returns an empty page name has its level actions left out of the analytics.
void GameWindow::LevelEvent(const char* action, const Corvane::ParamList& args) {
    if (const std::string page = mode_->AnalyticsPage(); !page.empty()) {
        Analytics().ClickEvent(page, "content", action, args);
    }
}

// Also used to restart the current level, so it can't assume a fresh window and has to clear
// marks, hints, the undo record and the score itself. Clearing calls_ drops queued steps, and
// raising opening_ makes sparks that are still flying ignore their arrival.
void GameWindow::Open(const GameWindowOpening& opening) {
    ShowWindow();
    SetActive(obj_Test, Records().IsShowCheat());
    consumingTime = 0.0f;
    calls_.Clear();
    ++opening_;
    guide.Reset(playerDataAsset ? playerDataAsset->completedGameCount : 0);
    Sounds().PlayBGM(SoundIds::LevelMusic);
    nowWindowPar = opening;
    HideGuideFinger(-1);
    HideTips();
    SetActive(zhezhao, false);
    zoomMoveHelper->ClearGreenCircle();
    zoomMoveHelper->ChangeScalerState(false);
    lastWrongTap_.reset();
    SetActive(obj_UndoNote, false);
    RefreshTips();
    RefreshUndo();

    gameType = opening.gameType;
    nowDayLevel.reset();
    nowCardChipLevel.reset();
    towerDataInfo.reset();
    nowTowerLevel.reset();
    nowScore = 0;
    mode_ = MakePlayMode(KindOf(opening), *this);
    // The window is already on show here, so a mode that can't start has it closed again, and none
    // of the level setup below takes place.
    if (!mode_->Start(opening)) {
        CloseWindow();
        return;
    }
    UpdateGameInfo();
    InitLevelState();
    isInTips = false;
    HideTips();
    // Counting from 0, the tenth successful opening sets the counter back and triggers a memory
    // collection, and so does each tenth one after that.
    if (++openCount > 9) {
        openCount = 0;
        engine::device::collectMemory();
    }
}

void GameWindow::StartGame(const std::string& levelID) {
    game->CloseGame();
    isGamePlaying = true;
    LoadGameSource(levelID);
}

void GameWindow::LoadGameSource(const std::string& levelID) {
    // This only opens the loader. The target count and the counter row are settled later, when the
    // picture sends OnInitTargetState.
    if (!LoadTemplate(ClickAreaKey(levelID))) {
        engine::log::error("GameWindow: no level-download window to load " + levelID);
    }
}

bool GameWindow::LoadTemplate(const std::string& key) {
    LoadResourceWindow* loader = LoadResourceWindow::Get();
    if (loader == nullptr) {
        return false;
    }
    loader->Open({.key = key});
    return true;
}

void GameWindow::UpdateGameInfo() {
    // Hidden first, so a mode that wants the progress text has to call ShowLevelProgress() from
    // ShowLevelInfo(). Open() comes here after Start(), and a text shown during Start() would be
    // hidden again.
    txt_Progress->node().setActive(false);
    if (!nowGameLevel) {
        return;
    }
    if (mode_->ShowLevelInfo()) {
        InitCompletedState(targetScore);
    }
}

void GameWindow::UpdateLevelName(const std::string& name) {
    txt_LevelName->setText(name);
}

void GameWindow::UpdateLevelProgress(const std::string& progress) {
    txt_Progress->setText(progress);
}

void GameWindow::ShowLevelProgress(const std::string& progress) {
    UpdateLevelProgress(progress);
    txt_Progress->node().setActive(true);
}

void GameWindow::InitLevelState() {
    const PlayLimit limit = mode_->Limit();
    if (limit == PlayLimit::None) {
        return;
    }
    const bool timed = limit == PlayLimit::Clock;
    SetActive(obj_LifeState, !timed);
    SetActive(obj_TimeState, timed);
    if (!timed) {
        SetLives(Lives());
        return;
    }
    txt_NowTime->node().setActive(true);
    txt_LoseTime->node().setActive(false);
    clock.isShowOneMinuteEffect = false;
    clock.isShowHalfMinuteEffect = false;
    img_Clock->setSpriteKey(kClockNormal);
    txt_NowTime->setColor(startTimeColor);
    ShowClock(clock.totalTime);
}

// Lays out the given number of dots in a centred row, cloning only those that are lacking. Spare
// dots are hidden, not destroyed: after a level with eight, a level with five reuses the first
// five and hides three. A negative count changes nothing.
void GameWindow::InitCompletedState(int count) {
    engine::Node* row = obj_CompletedState.get();
    if (row == nullptr || count < 0) {
        return;
    }
    // Drops references to markers that no longer exist, so that the size below counts only dots
    // that can be reused.
    std::erase_if(completedObjs, [](const auto& marker) { return !marker; });
    while (static_cast<int>(completedObjs.size()) < count) {
        engine::Node& copy = obj_CompletedObj->clone(row);
        copy.setName("obj_Completed_" + std::to_string(completedObjs.size()));
        auto* marker = copy.get<DifferenceCompletedObj>();
        if (marker == nullptr) {
            engine::log::error("GameWindow: the found-counter template has no DifferenceCompletedObj");
            copy.destroyImmediate();
            return;
        }
        completedObjs.emplace_back(marker);
    }
    // The dots share the inside of their pill: at their drawn size and spacing while they fit
    // (five to eight), smaller and closer as more differences are to be found (up to twelve).
    constexpr float kSpacing = 68.0f;
    constexpr float kPillPadding = 24.0f;
    constexpr float kGapShare = 0.2f;
    const float dotSize = obj_CompletedObj->size().x;
    const float inside = std::max(dotSize, row->size().x - 2 * kPillPadding);
    // Counted as at least one, because the divisor below would turn negative for a count of 0.
    const float n = static_cast<float>(std::max(count, 1));
    // n dots with gaps of a fifth of a dot span dot * (1.2n - 0.2). With a dot size of 60, an
    // inside of 600 and twelve dots, the dot becomes 600 / 14.2, about 42.3, and the spacing (600
    // - 42.3) / 11, about 50.7. The outer dots then just touch the inside edges.
    const float dot = std::min(dotSize, inside / (n * (1 + kGapShare) - kGapShare));
    const float spacing = count > 1 ? std::min(kSpacing, (inside - dot) / (n - 1)) : 0.0f;
    for (std::size_t i = 0; i < completedObjs.size(); ++i) {
        DifferenceCompletedObj* marker = completedObjs[i].get();
        const bool used = static_cast<int>(i) < count;
        marker->node().setActive(used);
        if (used) {
            marker->node().setSize({dot, dot});
            // Offsets are symmetrical around the middle of the row: five dots at a spacing of 68
            // sit at -136, -68, 0, 68 and 136.
            marker->node().setAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing, 0.0f});
            marker->InitStartState();
        }
    }
}

void GameWindow::SetCounterFound(int index) {
    if (index < 0 || index >= static_cast<int>(completedObjs.size())) {
        return;
    }
    if (DifferenceCompletedObj* marker = completedObjs[index].get()) {
        marker->ShowClickRight();
    }
}

// Sets the number outright and redraws each heart to match. It does not look for the end of the
// game; a loss during play goes through LifeValueChange(), which does.
void GameWindow::SetLives(int lives) {
    lives_ = lives;
    if (playerDataAsset) {
        playerDataAsset->SetPlayerLifeCount(lives);
    }
    for (std::size_t i = 0; i < lifeObjs.size(); ++i) {
        if (DifferenceLifeObj* heart = lifeObjs[i].get()) {
            if (static_cast<int>(i) < lives) {
                heart->InitStartState();
            } else {
                heart->ShowLost();
            }
        }
    }
}

// Applies a change but never goes below 0, then checks for the end of the game. Going from 3 to 2
// animates heart 2, the third one, as hearts are indexed from 0. A further loss at 0 animates
// nothing but still reaches JudgeIsGameOver().
void GameWindow::LifeValueChange(int change) {
    const int before = Lives();
    const int after = std::max(0, before + change);
    lives_ = after;
    if (playerDataAsset) {
        playerDataAsset->SetPlayerLifeCount(after);
    }
    // Only the heart that was just lost shakes; the others keep their state.
    if (after < before && after < static_cast<int>(lifeObjs.size())) {
        if (DifferenceLifeObj* heart = lifeObjs[after].get()) {
            heart->ReduceLife();
        }
    }
    JudgeIsGameOver();
}

void GameWindow::GetLives() {
    SetLives(nowGameLevel ? StartLivesOf(*nowGameLevel) : kStartLives);
}

// Takes up a level that ran out of time. update() cleared isGamePlaying at that moment, so it is
// set again here, and the clock loses its warning look.
void GameWindow::GetTimes() {
    clock.AddExtraTime();
    ShowClock(clock.totalTime);
    isGamePlaying = true;
    img_Clock->setSpriteKey(kClockNormal);
    txt_NowTime->setColor(startTimeColor);
}

void GameWindow::RedeceGameTime(float seconds) {
    clock.Reduce(seconds);
    ShowClock(clock.totalTime);
    txt_LoseTime->setText("-" + std::to_string(static_cast<int>(seconds)));
    const engine::Color color = txt_LoseTime->color();
    txt_LoseTime->setColor({color.r, color.g, color.b, 1.0f});
    txt_LoseTime->node().setActive(true);
    loseTimeAge_ = 0.0f;
    // The movement starts from where the text is now, so a second penalty during the animation
    // carries on from there instead of jumping.
    loseTimeStartY_ = txt_LoseTime->node().anchoredPosition().y;
}

void GameWindow::ShowClock(float seconds) {
    txt_NowTime->setText(TimeHelper::FormatGameTime(seconds));
}

void GameWindow::OnGameChange(DifferenceEvent eventName, const DifferenceEventInfo& infos) {
    switch (eventName) {
    case DifferenceEvent::OnInitTargetState:
        targetScore = infos.targetScore;
        InitLevelState();
        InitCompletedState(targetScore);
        break;
    case DifferenceEvent::OnClickBG:
        if (guide.isShowingNewGuide) {
            HideGuideFinger(2);
        }
        OnWrongTap();
        Sounds().Vibrate(false);
        Sounds().Play(SoundIds::WrongTap);
        LevelEvent("wrong", {{{"level", mode_->WrongTapLevel()}}});
        break;
    case DifferenceEvent::OnClickDifference: {
        // Finds that arrive while the level is paused or after its last find are dropped, so
        // nowScore can't run past targetScore that way.
        if (!isGamePlaying) {
            return;
        }
        const auto& positions = infos.positions;
        const int partID = infos.partID;
        const int id = infos.id;
        if (guide.isShowingNewGuide) {
            HideGuideFinger(0);
        }
        ScoreValueChange(1);
        guide.RestartWait();
        Sounds().Vibrate(true);
        HideTips();
        zoomMoveHelper->AddGreenCircle(positions, game->GetMarkerSizes(id));
        const engine::Vec3 start =
            partID >= 0 && partID < static_cast<int>(positions.size()) ? positions[partID] : engine::Vec3{};
        // ScoreValueChange() has already counted this find, so its dot is one lower: the third
        // find lights dot 2. With a targetScore of 3 it is also the last one, and play stops
        // before its spark sets off.
        const int k = nowScore - 1;
        if (targetScore == k + 1) {
            isGamePlaying = false;
            SetActive(zhezhao, true);
            if (nowGameLevel) {
                nowGameLevel->FinishGameChallange();
            }
            Fly(true, start, k);
        } else {
            Fly(false, start, k);
        }
        LevelEvent("right", {{{"right", "ClickArea_" + std::to_string(id + 1)}}});
        break;
    }
    }
}

// Sends a spark from the find to its counter dot, which is marked on arrival. The opening number
// is captured at launch and compared on arrival, so a spark from one level can't light a dot or
// complete a level in the next. Without a marker the goal is the starting point itself.
void GameWindow::Fly(bool last, engine::Vec3 start, int counterIndex) {
    engine::ComponentRef<GameWindow> self(this);
    auto arrive = [self, last, counterIndex, opening = opening_] {
        if (!self || self->opening_ != opening) {
            return;
        }
        self->SetCounterFound(counterIndex);
        if (last) {
            self->JudgeIsGameCompleted();
        }
    };
    engine::Vec3 goal = start;
    if (counterIndex >= 0 && counterIndex < static_cast<int>(completedObjs.size()) &&
        completedObjs[counterIndex]) {
        goal = completedObjs[counterIndex]->GetPos();
    }
    PoolManager* pools = PoolManager::Instance();
    PoolCaCheObj* pool = pools == nullptr ? nullptr
                         : last           ? pools->orangePointEffect.get()
                                          : pools->pointEffect.get();
    if (last) {
        if (auto* spark = pool != nullptr ? pool->Get<OrangePointEffect>(trans_Effect.get()) : nullptr) {
            // The last spark is led past the target points in their child order, leaving out those
            // that no longer exist.
            std::vector<engine::Vec3> ways;
            for (const auto& way : targetPos) {
                if (way) {
                    ways.push_back(way->worldPosition());
                }
            }
            spark->MoveTo(start, ways, goal, arrive);
            return;
        }
    } else if (auto* spark = pool != nullptr ? pool->Get<PointEffect>(trans_Effect.get()) : nullptr) {
        spark->MoveTo(start, goal, arrive);
        return;
    }
    // Without the effect the find still counts.
    calls_.After(0.0f, arrive);
}

void GameWindow::ScoreValueChange(int changeValue) {
    nowScore += changeValue;
    Sounds().Play(SoundIds::Find(nowScore));
}

// Called when the last spark arrives, so the win is settled after the animation and not at the
// tap. The player record is told first, then the mode's OnCompleted(), and AfterCompletion() comes
// last.
void GameWindow::JudgeIsGameCompleted() {
    if (nowScore != targetScore) {
        return;
    }
    engine::log::info("GameCompleted");
    if (playerDataAsset) {
        playerDataAsset->CompletedGameCount(gameType);
    }
    mode_->OnCompleted();
    ExtensionTool::DLog(std::string("根据游戏类型开关弹窗") + std::string(GameTypeName(gameType)));
    mode_->AfterCompletion();
}

// Chains the zoom back to normal size, the completion animation and an interstitial, each started
// by the end of the one before. handOver then runs whatever the ad reports. If the window is gone
// when the zoom ends, the chain stops there.
void GameWindow::WinThenHandOver(const char* interstitial, std::function<void()> handOver) {
    engine::ComponentRef<GameWindow> self(this);
    zoomMoveHelper->BackToNormalSize([self, interstitial, handOver = std::move(handOver)] {
        if (!self) {
            return;
        }
        self->ShowCompletedAni([interstitial, handOver] {
            Ads().InterstitialAd(interstitial, [handOver](bool) { handOver(); });
        });
    });
}

// The clock is reset before the level starts. The record's totalScore serves as the target until
// the picture reports its own count through OnInitTargetState. False tells the caller that there
// was no level to start.
bool GameWindow::StartTimedLevel() {
    if (!nowGameLevel) {
        engine::log::error("GameWindow: the activity level has no level record");
        return false;
    }
    clock.Reset();
    targetScore = nowGameLevel->totalScore;
    StartGame(nowGameLevel->levelID);
    return true;
}

// Moves to the level in nowGameLevel without going through Open(), so the resets the new level
// needs have to be repeated here. Raising opening_ keeps sparks of the finished level from marking
// the new one's dots.
void GameWindow::StartNextLevelInPlace() {
    if (!nowGameLevel) {
        CloseWindow();
        return;
    }
    // The finished level's marks, zoom and input mask go before the next one loads.
    ++opening_;
    nowScore = 0;
    lastWrongTap_.reset();
    RefreshUndo();
    SetActive(zhezhao, false);
    zoomMoveHelper->ClearGreenCircle();
    zoomMoveHelper->SetScaleState(false);
    StartGame(nowGameLevel->levelID);
}

// Puts the closing on the call queue, so the code that asks for it can finish before CloseWindow()
// ends the game and clears that queue.
void GameWindow::CloseNextFrame() {
    calls_.After(0.0f, [self = engine::ComponentRef<GameWindow>(this)] {
        if (self) {
            self->CloseWindow();
        }
    });
}

// Flashes the dots one after another, kFlashInterval apart, and then runs the action. With five
// targets the flashes begin after 0 to 4 intervals, and the action follows after 5 intervals and
// 0.24 seconds. A later call raises completionRun_, which makes the action of the earlier one
// lapse.
void GameWindow::ShowCompletedAni(std::function<void()> action) {
    const int run = ++completionRun_;
    game->ShowGreenCircleAnimation();
    for (int i = 0; i < targetScore && i < static_cast<int>(completedObjs.size()); ++i) {
        if (DifferenceCompletedObj* marker = completedObjs[i].get()) {
            marker->ShowLightChange(static_cast<float>(i) * kFlashInterval,
                                    [i] { Sounds().Play(SoundIds::CompletionFlash(i)); });
        }
    }
    engine::ComponentRef<GameWindow> self(this);
    calls_.After(static_cast<float>(targetScore) * kFlashInterval + 0.24f,
                 [self, run, action = std::move(action)] {
                     if (self && self->completionRun_ == run && action) {
                         action();
                     }
                 });
}

void GameWindow::JudgeIsGameOver() {
    if (Lives() > 0) {
        return;
    }
    mode_->OnOutOfLives();
}

// With an empty stock a rewarded ad is asked for; on success it grants one hint and comes back
// here with isClickPoint false, so the same tap is not reported twice. With stock left, one hint
// is spent and drawn once the zoom helper calls back.
void GameWindow::ShowTips(bool isClickPoint) {
    engine::log::info("ShowTips");
    if (isInTips || !isGamePlaying) {
        return;
    }
    if (!playerDataAsset || HintStock() <= 0) {
        engine::log::info("Tips < 0");
        engine::ComponentRef<GameWindow> self(this);
        Ads().RewardAd("GetTips", [self](bool success) {
            if (!success || !self || !self->playerDataAsset) {
                return;
            }
            self->playerDataAsset->playerTipsCount = 1;
            self->RefreshTips();
            self->ShowTips(false);
        });
    } else {
        engine::log::info("Tips > 0");
        // Set before the helper's callback, so a second tap in between can't spend another hint.
        isInTips = true;
        SpendHint();
        RefreshTips();
        game->GetTipsID();
        engine::ComponentRef<GameWindow> self(this);
        zoomMoveHelper->ShowTipsCircle([self] {
            // A find or a closed window in the meantime ended the hint.
            if (!self || !self->isInTips) {
                return;
            }
            const std::array<engine::Vec3, 2> positions = self->game->GetTipsPos(self->game->nowTipsID);
            self->zoomMoveHelper->InitTipsPos(positions);
            self->game->ShowTips();
            Sounds().Play(SoundIds::HintShown);
        });
    }
    if (isClickPoint) {
        // Sent after the hint has been spent: a tap with 5 in stock reports 4.
        LevelEvent("hint", {{{"num", HintStock()}}});
    }
}

void GameWindow::HideTips() {
    if (!isInTips) {
        return;
    }
    game->HideTips();
    zoomMoveHelper->HideTips();
    // Also cancels a hint that has not been drawn yet, because the callback in ShowTips() gives up
    // when this flag is false.
    isInTips = false;
}

void GameWindow::ShowGuideFinger() {
    Analytics().ShowEvent("guide_ruo", "window", "show");
    guideFade_ = 0.0f;
    SetActive(guideFinger, true);
}

// The reason goes to the analytics: 0 for a find, 1 for the hint button, 2 for a wrong tap. The -1
// used by Open() sends nothing, and neither does a call made while the finger was not showing.
void GameWindow::HideGuideFinger(int reason) {
    const bool wasShowing = guide.Hide();
    guideFade_ = -1.0f;
    newGuideTipsCG->setAlpha(0.0f);
    SetActive(guideFinger, false);
    if (reason != -1 && wasShowing) {
        Analytics().ShowEvent("guide_ruo", "content", "show", {{{"reason", reason}}});
    }
}

void GameWindow::update(float dt) {
    if (!IsOpen()) {
        return;
    }
    calls_.Advance(dt);
    if (isGamePlaying) {
        consumingTime += dt;
    }
    if (mode_->ShowsIdleFinger() && guide.Advance(dt, isGamePlaying, isInTips)) {
        ShowGuideFinger();
    }
    // A negative value means no fade. Otherwise alpha reaches 1 after half a second, 0.25 seconds
    // giving 0.5, and it is held there until HideGuideFinger() sets -1.
    if (guideFade_ >= 0.0f) {
        guideFade_ = std::min(guideFade_ + dt, 0.5f);
        newGuideTipsCG->setAlpha(guideFade_ / 0.5f);
    }
    // Lasts one second. Starting at y -25, the text is at -45 with alpha 0.5 after half of it. At
    // the end it is hidden and put back at kLoseTimeRestY, so the next penalty starts from the
    // usual place.
    if (loseTimeAge_ >= 0.0f) {
        loseTimeAge_ = std::min(loseTimeAge_ + dt, 1.0f);
        engine::Node& text = txt_LoseTime->node();
        const engine::Color color = txt_LoseTime->color();
        txt_LoseTime->setColor({color.r, color.g, color.b, 1.0f - loseTimeAge_});
        text.setAnchoredPosition(
            {text.anchoredPosition().x, loseTimeStartY_ + (kLoseTimeRiseY - loseTimeStartY_) * loseTimeAge_});
        if (loseTimeAge_ >= 1.0f) {
            text.setActive(false);
            text.setAnchoredPosition({text.anchoredPosition().x, kLoseTimeRestY});
            loseTimeAge_ = -1.0f;
        }
    }
    if (mode_->Limit() != PlayLimit::Clock) {
        return;
    }
    // Time runs only while the level is being played and the player can see it, so an ad or a
    // window on top holds the countdown.
    const LevelClock::Tick tick = clock.Advance(dt, isGamePlaying && SeenByPlayer());
    if (tick.outOfTime) {
        isGamePlaying = false;
        Sounds().Play(SoundIds::LevelLost);
        mode_->OnOutOfTime();
    }
    // The last step can take totalTime below 0, so the display is held at zero.
    ShowClock(std::max(0.0f, clock.totalTime));
    // Tested first, so if both warnings fall in one tick only this one is shown. Its red clock
    // stays until the level is set up again or GetTimes() runs, while the one-minute warning goes
    // back to normal after a second.
    if (tick.halfMinuteWarning) {
        calls_.After(0.0f, [this] {
            Sounds().Play(SoundIds::ClockWarning);
            img_Clock->setSpriteKey(kClockWarning);
            txt_NowTime->setColor(kWarningRed);
        });
    } else if (tick.oneMinuteWarning) {
        Sounds().Play(SoundIds::ClockWarning);
        img_Clock->setSpriteKey(kClockWarning);
        txt_NowTime->setColor(kWarningRed);
        calls_.After(1.0f, [this] {
            img_Clock->setSpriteKey(kClockNormal);
            txt_NowTime->setColor(startTimeColor);
        });
    }
}

// Looks through this window's layer and the ones above it for an open, active window drawn over
// it. In higher layers each child counts, in its own layer only those that come after it. Without
// a window manager there is nothing to compare with, and the window counts as seen.
bool GameWindow::SeenByPlayer() const {
    if (!IsOpen() || Ads().AdOnScreen()) {
        return false;
    }
    const UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return true;
    }
    const engine::Node* mine = &node();
    for (std::size_t index = static_cast<std::size_t>(layer); index < windows->windowLayers.size(); ++index) {
        const engine::Node* container = windows->windowLayers[index].get();
        if (container == nullptr) {
            continue;
        }
        // In its own layer only the windows after it are drawn over it.
        bool above = container != mine->parent();
        for (const auto& child : container->children()) {
            if (child.get() == mine) {
                above = true;
                continue;
            }
            const auto* window = child->get<WindowBase>();
            // Children that are not windows, and windows that are closed or inactive, do not hide
            // the level.
            if (above && window != nullptr && child->activeInHierarchy() && window->IsOpen()) {
                return false;
            }
        }
    }
    return true;
}

void GameWindow::CloseWindow() {
    WindowBase::CloseWindow();
    if (game) {
        game->CloseGame();
    }
    isGamePlaying = false;
    // Clears what is still queued, such as the end of a warning or the completion action, so none
    // of it runs on a closed level.
    calls_.Clear();
    Sounds().StopBGM();
    if (UIManager* windows = UIManager::Instance()) {
        if (MainWindow* main = windows->_mainWindow.get()) {
            main->FlashWindow();
        }
    }
}

} // namespace VantyrGame::Games
