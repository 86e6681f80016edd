#include "game/play/GameWindow.h"

#include "WindowLookup.h"
#include "engine/app/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Bind.h"
#include "game/content/DownLoadMananager.h"
#include "game/content/LoadResourceWindow.h"
#include "game/core/ExtensionTool.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeHelper.h"
#include "game/play/DifferenceResourcesLoader.h"
#include "game/play/GameOutLivesWindow.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/Markers.h"
#include "game/play/RewardsGetWindow.h"
#include "game/ui/GameServices.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindow.h"
#include "game/ui/Path.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShellText.h"
#include "game/ui/UIManager.h"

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

int StartLivesOf(const GameLevel& level) {
    try {
        return std::stoi(level.levelStartState);
    } catch (const std::exception&) {
        engine::log::warning("GameWindow: level " + level.levelID + " has no start lives ('" +
                             level.levelStartState + "'); it starts with 3");
        return GameWindow::kStartLives;
    }
}

// The second comma-separated field of a reward text ("kind,amount"); empty when it has none.
std::string SecondField(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    return text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
}

// Opens the main window on its home page and refreshes it.
void ShowHome() {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    if (MainWindow* main = windows->GetMainWindow()) {
        main->OpenWindow({MainUIType::Home});
        main->FlashWindow();
    }
}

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

GameWindow* GameWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::gameWindowPath);
}

std::string GameWindow::ClickAreaKey(const std::string& levelID) {
    if (const LevelCFGDataAsset* table = Services().LevelTable()) {
        if (const LevelItemCFG* item = table->GetLevelItem(levelID);
            item != nullptr && !item->clickAreaID.empty()) {
            return item->clickAreaID;
        }
    }
    return "ClickArea_Stage_1";
}

void GameWindow::AwakeWindow() {
    engine::Node& root = node();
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
    if (engine::Node* points = root.findDescendant("obj_TargetPos")) {
        for (const auto& point : points->children()) {
            targetPos.emplace_back(point.get());
        }
    }
    obj_CompletedObj->setActive(false);

    game->InitDifferenceGame(
        [this](DifferenceEvent e, const DifferenceEventInfo& infos) { OnGameChange(e, infos); });
    setingInfo1 = Services().Text(18);
    setingInfo2 = Services().Text(22);
    OnClick(*obj_Back, [this](const engine::PointerEvent&, const ObjectArray&) {
        Services().Sound(3);
        if (SendsAnalytics()) {
            Services().ClickEvent(LevelPage(), "content", "back");
        }
        engine::ComponentRef<GameWindow> self(this);
        Services().OpenConfirmWindow(
            [self] {
                if (self) {
                    self->CloseWindow();
                    Services().PlayBGM(1);
                }
            },
            static_cast<int>(gameType) + 1);
    });
    OnClick(*obj_Setting, [this](const engine::PointerEvent&, const ObjectArray&) {
        isGamePlaying = false;
        Services().Sound(3);
        if (SendsAnalytics()) {
            Services().ClickEvent(LevelPage(), "content", "setting");
        }
        UIManager* windows = UIManager::Instance();
        SettingWindow* settings = windows != nullptr ? windows->GetSettingWindow() : nullptr;
        if (settings == nullptr) {
            isGamePlaying = true;
            return;
        }
        const int origin = gameType == GameType::NormalGame     ? 1
                           : gameType == GameType::DailyGame    ? 2
                           : gameType == GameType::NewGuideGame ? 0
                                                                : 3;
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
                const GameWindowOpening opening = self->nowWindowPar;
                self->Open(opening);
            }
            if (settingRef) {
                settingRef->CloseWindow();
            }
        };
        settings->Open({.origin = origin,
                        .firstLabel = setingInfo1,
                        .secondLabel = setingInfo2,
                        .firstAction = resume,
                        .secondAction = restart});
    });
    OnClick(*obj_Test, [this](const engine::PointerEvent&, const ObjectArray&) { game->TestClick(); });
    playerDataAsset = Services().SaveData<PlayerDataAsset>();
    InitTipsState();
    startTimeColor = txt_NowTime->color();
    zoomMoveHelper->Init();
    if (auto* text = root.findDescendant("txt_NewGuideTips")) {
        if (auto* label = text->get<engine::Text>()) {
            label->setText(Services().Text(1022));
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

void GameWindow::RefreshTips() {
    const int count = playerDataAsset ? playerDataAsset->playerTipsCount : 0;
    txt_Tips->setText(std::to_string(count));
    SetActive(img_Ad, count <= 0);
}

bool GameWindow::SendsAnalytics() const {
    return gameType == GameType::NormalGame || gameType == GameType::DailyGame;
}

std::string GameWindow::LevelPage() const {
    return gameType == GameType::DailyGame ? "game_daily" : "game_main";
}

void GameWindow::Open(const GameWindowOpening& opening) {
    ShowWindow();
    SetActive(obj_Test, Services().IsShowCheat());
    consumingTime = 0.0f;
    calls_.Clear();
    ++opening_;
    guide.Reset(playerDataAsset ? playerDataAsset->completedGameCount : 0);
    Services().PlayBGM(2);
    nowWindowPar = opening;
    HideGuideFinger(-1);
    HideTips();
    SetActive(zhezhao, false);
    zoomMoveHelper->ClearGreenCircle();
    zoomMoveHelper->ChangeScalerState(false);
    RefreshTips();

    gameType = opening.gameType;
    nowDayLevel.reset();
    nowCardChipLevel.reset();
    towerDataInfo.reset();
    nowTowerLevel.reset();
    nowScore = 0;
    switch (gameType) {
    case GameType::NormalGame: {
        auto levels = Services().SaveData<GameDataAsset>();
        nowGameLevel = levels ? levels->normalGameLevel : nullptr;
        if (!nowGameLevel) {
            engine::log::error("GameWindow: the player has no main level");
            CloseWindow();
            return;
        }
        Services().ShowEvent("game_main", "window", "show", {{{"level", nowGameLevel->levelID}}});
        targetScore = nowGameLevel->totalScore;
        SetLives(StartLivesOf(*nowGameLevel));
        DifferenceResourcesLoader::LoadNormalStageResource(nowGameLevel->levelID);
        StartGame(nowGameLevel->levelID);
        break;
    }
    case GameType::DailyGame: {
        const std::string& dayID = opening.dayID;
        auto levels = Services().SaveData<GameDataAsset>();
        nowDayLevel = levels ? levels->GetDailyLevelData(dayID) : nullptr;
        const DailyChallangeCFGDataAsset* daily = Services().DailyTable();
        if (!nowDayLevel || !nowDayLevel->nowGameLevel || daily == nullptr) {
            engine::log::error("GameWindow: no daily record or daily table for '" + dayID + "'");
            CloseWindow();
            return;
        }
        nowGameLevel = nowDayLevel->nowGameLevel;
        Services().ShowEvent("game_daily", "window", "show", {{{"level", nowGameLevel->levelID}}});
        clock.Reset();
        // Until the template says how many spots it has, the record's count stands in.
        targetScore = nowGameLevel->totalScore;
        game->CloseGame();
        isGamePlaying = true;
        const int turn = nowDayLevel->finishCount;
        nowGameLevel->SetGameType(daily->GetDailyChallangeType(dayID, turn));
        if (LoadResourceWindow* loader = LoadResourceWindow::Get()) {
            loader->Open({.key = daily->GetDailyChallangeResName(dayID, turn)});
        }
        break;
    }
    case GameType::Activity:
        if (!OpenActivity(opening)) {
            CloseWindow();
            return;
        }
        break;
    case GameType::NewGuideGame:
        nowGameLevel = opening.tutorialLevel;
        targetScore = nowGameLevel ? nowGameLevel->totalScore : 0;
        SetLives(kStartLives);
        break;
    }
    UpdateGameInfo();
    InitLevelState();
    isInTips = false;
    HideTips();
    if (++openCount > 9) {
        openCount = 0;
        engine::device::collectMemory();
    }
}

bool GameWindow::OpenActivity(const GameWindowOpening& opening) {
    activityType = opening.activityType;
    if (activityType == ActivityType::Card) {
        const int cardID = opening.cardID;
        const int index = opening.pieceIndex;
        auto activities = Services().SaveData<ActivityDataAsset>();
        auto card = activities ? activities->GetCardData(cardID) : nullptr;
        nowCardChipLevel = card ? card->GetCardChipLevel(index) : nullptr;
        if (!nowCardChipLevel) {
            engine::log::error("GameWindow: postcard " + std::to_string(cardID) + " has no piece " +
                               std::to_string(index));
            return false;
        }
        nowGameLevel = nowCardChipLevel->GetNowGameLevel();
    } else {
        towerDataInfo = opening.tower;
        nowTowerLevel = towerDataInfo ? towerDataInfo->GetNowActivityTower() : nullptr;
        if (!nowTowerLevel) {
            engine::log::error("GameWindow: the tower activity has no floor left to play");
            return false;
        }
        nowGameLevel = nowTowerLevel->GetNowGameLevel();
    }
    if (!nowGameLevel) {
        engine::log::error("GameWindow: the activity level has no level record");
        return false;
    }
    clock.Reset();
    targetScore = nowGameLevel->totalScore;
    StartGame(nowGameLevel->levelID);
    return true;
}

void GameWindow::StartGame(const std::string& levelID) {
    game->CloseGame();
    isGamePlaying = true;
    LoadGameSource(levelID);
}

void GameWindow::LoadGameSource(const std::string& levelID) {
    if (LoadResourceWindow* loader = LoadResourceWindow::Get()) {
        loader->Open({.key = ClickAreaKey(levelID)});
    } else {
        engine::log::error("GameWindow: no level-download window to load " + levelID);
    }
}

void GameWindow::UpdateGameInfo() {
    txt_Progress->node().setActive(false);
    if (!nowGameLevel) {
        return;
    }
    const std::string format = Services().Text(1002);
    switch (gameType) {
    case GameType::NormalGame:
        UpdateLevelName(FormatText(format, {std::to_string(nowGameLevel->GetNormalLevelIndex())}));
        break;
    case GameType::DailyGame:
        if (nowDayLevel) {
            UpdateLevelName(FormatText(format, {std::to_string(nowDayLevel->finishCount + 1)}));
        }
        break;
    case GameType::Activity:
        if (activityType == ActivityType::Tower && nowTowerLevel) {
            UpdateLevelName(FormatText(format, {std::to_string(nowTowerLevel->towerOrdor)}));
            UpdateLevelProgress(std::to_string(nowTowerLevel->finishCount + 1) + "/3");
            txt_Progress->node().setActive(true);
        }
        break;
    case GameType::NewGuideGame:
        return;
    }
    InitCompletedState(targetScore);
}

void GameWindow::UpdateLevelName(const std::string& name) {
    txt_LevelName->setText(name);
}

void GameWindow::UpdateLevelProgress(const std::string& progress) {
    txt_Progress->setText(progress);
}

void GameWindow::InitLevelState() {
    const bool timed = gameType == GameType::DailyGame || gameType == GameType::Activity;
    if (gameType == GameType::NewGuideGame) {
        return;
    }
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

void GameWindow::InitCompletedState(int count) {
    engine::Node* row = obj_CompletedState.get();
    if (row == nullptr || count < 0) {
        return;
    }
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
    constexpr float kSpacing = 68.0f;
    for (std::size_t i = 0; i < completedObjs.size(); ++i) {
        DifferenceCompletedObj* marker = completedObjs[i].get();
        const bool used = static_cast<int>(i) < count;
        marker->node().setActive(used);
        if (used) {
            marker->node().setAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kSpacing, 0.0f});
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
        if (isInTips) {
            // The circles keep pulsing; only the dimming and the highlight go.
            zoomMoveHelper->HideTips();
        }
        if (guide.isShowingNewGuide) {
            HideGuideFinger(2);
        }
        if (gameType == GameType::NormalGame) {
            LifeValueChange(-1);
        } else if (gameType == GameType::DailyGame || gameType == GameType::Activity) {
            RedeceGameTime(LevelClock::kPenaltySeconds);
        }
        Services().Vibrate(false);
        Services().Sound(4);
        if (SendsAnalytics()) {
            std::string level = nowGameLevel ? nowGameLevel->levelID : std::string();
            if (nowDayLevel) {
                level = nowDayLevel->levelID + std::to_string(nowDayLevel->finishCount);
            }
            Services().ClickEvent(LevelPage(), "content", "wrong", {{{"level", level}}});
        }
        break;
    case DifferenceEvent::OnClickDifference: {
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
        Services().Vibrate(true);
        HideTips();
        zoomMoveHelper->AddGreenCircle(positions, game->GetMarkerSizes(id));
        const engine::Vec3 start =
            partID >= 0 && partID < static_cast<int>(positions.size()) ? positions[partID] : engine::Vec3{};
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
        if (SendsAnalytics()) {
            Services().ClickEvent(LevelPage(), "content", "right",
                                  {{{"right", "ClickArea_" + std::to_string(id + 1)}}});
        }
        break;
    }
    }
}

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
    Services().Sound(10 + nowScore);
}

void GameWindow::JudgeIsGameCompleted() {
    if (nowScore != targetScore) {
        return;
    }
    engine::log::info("GameCompleted");
    if (playerDataAsset) {
        playerDataAsset->CompletedGameCount(gameType);
    }
    engine::ComponentRef<GameWindow> self(this);
    switch (gameType) {
    case GameType::NormalGame:
        if (playerDataAsset) {
            ++playerDataAsset->completedGameCount;
        }
        WinThenHandOver("NormalCompleted", [self] {
            if (self) {
                self->OpenResult();
            }
        });
        break;
    case GameType::DailyGame:
        if (playerDataAsset) {
            ++playerDataAsset->completedGameCount;
        }
        if (nowDayLevel) {
            nowDayLevel->AddFinishCount();
        }
        WinThenHandOver("DailyCompleted", [self] {
            // The daily result window comes with the daily screens.
            engine::log::warning("GameWindow: the daily result window is not available yet");
            if (self) {
                self->CloseWindow();
            }
        });
        break;
    case GameType::Activity:
        if (activityType == ActivityType::Card) {
            CompleteCardLevel();
        } else {
            CompleteTowerLevel();
        }
        break;
    case GameType::NewGuideGame:
        break;
    }
    ExtensionTool::DLog(std::string("根据游戏类型开关弹窗") + std::string(GameTypeName(gameType)));
    if (gameType == GameType::NormalGame) {
        // The home page is made ready under the play window's layer for when the win window closes.
        ShowHome();
    }
}

void GameWindow::WinThenHandOver(const char* interstitial, std::function<void()> handOver) {
    engine::ComponentRef<GameWindow> self(this);
    zoomMoveHelper->BackToNormalSize([self, interstitial, handOver = std::move(handOver)] {
        if (!self) {
            return;
        }
        self->ShowCompletedAni([interstitial, handOver] {
            Services().InterstitialAd(interstitial, [handOver](bool) { handOver(); });
        });
    });
}

void GameWindow::CompleteCardLevel() {
    if (!nowCardChipLevel) {
        return;
    }
    nowCardChipLevel->AddFinishCount();
    if (nowCardChipLevel->GetIsCardChipCompleted()) {
        // The postcard result window comes with the postcard screens.
        engine::log::warning("GameWindow: postcard piece " + std::to_string(nowCardChipLevel->chipID) +
                             " complete; the postcard result window is not available yet");
        CloseWindow();
        return;
    }
    // The piece's next level follows at once on the same clock, so the finished level's marks,
    // zoom and input mask go before it loads.
    nowGameLevel = nowCardChipLevel->GetNowGameLevel();
    if (!nowGameLevel) {
        CloseWindow();
        return;
    }
    ++opening_;
    nowScore = 0;
    SetActive(zhezhao, false);
    zoomMoveHelper->ClearGreenCircle();
    zoomMoveHelper->SetScaleState(false);
    StartGame(nowGameLevel->levelID);
}

void GameWindow::CompleteTowerLevel() {
    if (!nowTowerLevel || !towerDataInfo) {
        return;
    }
    nowTowerLevel->AddFinishCount();
    const std::string& towerID = nowTowerLevel->towerID;
    nextDistance = towerDataInfo->GetNextClipDistance(towerID);
    const int clipCount = towerDataInfo->GetNowClipCount(towerID);
    const bool hasPiece = !nowTowerLevel->clipRewards.empty();
    const ActivityCFGDataAsset* table = Services().ActivityTable();
    const ActivityCardItemCFG* piece = table != nullptr ? nowTowerLevel->GetCardClipInfo(*table) : nullptr;
    bool newPiece = false;
    RewardList rewards;
    if (nowTowerLevel->GetIsTowerCompleted()) {
        if (hasPiece) {
            newPiece = true;
            if (SecondField(nowTowerLevel->clipRewards) == "4") {
                rewards.emplace_back(1, 1);
            }
        }
        if (!nowTowerLevel->normalRewards.empty()) {
            const std::string hints = SecondField(nowTowerLevel->normalRewards);
            rewards.emplace_back(0, engine::text::parseDecimalInt32(hints).value_or(0));
        }
    }
    std::string granted;
    for (const auto& [type, count] : rewards) {
        granted += " {" + std::to_string(type) + ": " + std::to_string(count) + "}";
    }
    engine::log::info("GameWindow: tower floor " + std::to_string(nowTowerLevel->towerOrdor) + " won " +
                      std::to_string(nowTowerLevel->finishCount) + "/3; next piece in " +
                      std::to_string(nextDistance) + " floors, pieces " + std::to_string(clipCount) +
                      (hasPiece ? newPiece ? ", a new piece" : ", a piece floor" : "") +
                      (piece != nullptr ? " of postcard " + std::to_string(piece->cardId) : "") +
                      "; rewards" + (granted.empty() ? " none" : granted));
    engine::ComponentRef<GameWindow> self(this);
    WinThenHandOver("ActivityCompleted", [self] {
        // The tower result window comes with the tower screens.
        engine::log::warning("GameWindow: the tower result window is not available yet");
        if (self) {
            self->CloseWindow();
        }
    });
}

void GameWindow::OpenResult() {
    GameSettleWindow* result = GameSettleWindow::Get();
    if (result != nullptr) {
        result->Open({.level = nowGameLevel,
                      .finishPicture = game->GetFinishSprite(),
                      .spotLayoutCopy = engine::NodeRef(game->GetFinishObject()),
                      .playSeconds = consumingTime});
    }
    CloseWindow();
}

void GameWindow::ShowCompletedAni(std::function<void()> action) {
    const int run = ++completionRun_;
    game->ShowGreenCircleAnimation();
    for (int i = 0; i < targetScore && i < static_cast<int>(completedObjs.size()); ++i) {
        if (DifferenceCompletedObj* marker = completedObjs[i].get()) {
            marker->ShowLightChange(static_cast<float>(i) * kFlashInterval,
                                    [i] { Services().Sound(11 + i); });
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
    Services().StopBGM();
    Services().Sound(8);
    if (GameOutLivesWindow* window = GameOutLivesWindow::Get()) {
        window->Open({.gameType = GameType::NormalGame});
    }
}

void GameWindow::ShowTips(bool isClickPoint) {
    engine::log::info("ShowTips");
    if (isInTips || !isGamePlaying) {
        return;
    }
    if (!playerDataAsset || playerDataAsset->playerTipsCount <= 0) {
        engine::log::info("Tips < 0");
        engine::ComponentRef<GameWindow> self(this);
        Services().RewardAd("GetTips", [self](bool success) {
            if (!success || !self || !self->playerDataAsset) {
                return;
            }
            self->playerDataAsset->playerTipsCount = 1;
            self->RefreshTips();
            self->ShowTips(false);
        });
    } else {
        engine::log::info("Tips > 0");
        isInTips = true;
        --playerDataAsset->playerTipsCount;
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
            Services().Sound(5);
        });
    }
    if (isClickPoint && SendsAnalytics()) {
        Services().ClickEvent(LevelPage(), "content", "hint",
                              {{{"num", playerDataAsset ? playerDataAsset->playerTipsCount : 0}}});
    }
}

void GameWindow::HideTips() {
    if (!isInTips) {
        return;
    }
    game->HideTips();
    zoomMoveHelper->HideTips();
    isInTips = false;
}

void GameWindow::ShowGuideFinger() {
    Services().ShowEvent("guide_ruo", "window", "show");
    guideFade_ = 0.0f;
    SetActive(guideFinger, true);
}

void GameWindow::HideGuideFinger(int reason) {
    const bool wasShowing = guide.Hide();
    guideFade_ = -1.0f;
    newGuideTipsCG->setAlpha(0.0f);
    SetActive(guideFinger, false);
    if (reason != -1 && wasShowing) {
        Services().ShowEvent("guide_ruo", "content", "show", {{{"reason", reason}}});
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
    if (gameType != GameType::NewGuideGame && guide.Advance(dt, isGamePlaying, isInTips)) {
        ShowGuideFinger();
    }
    if (guideFade_ >= 0.0f) {
        guideFade_ = std::min(guideFade_ + dt, 0.5f);
        newGuideTipsCG->setAlpha(guideFade_ / 0.5f);
    }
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
    if (gameType != GameType::DailyGame && gameType != GameType::Activity) {
        return;
    }
    const LevelClock::Tick tick = clock.Advance(dt, isGamePlaying);
    if (tick.outOfTime) {
        isGamePlaying = false;
        Services().Sound(8);
        // The out-of-time window comes with the activity screens; until then the level ends here.
        engine::log::warning("GameWindow: out of time; the time-up window is not available yet");
        calls_.After(0.0f, [self = engine::ComponentRef<GameWindow>(this)] {
            if (self) {
                self->CloseWindow();
            }
        });
    }
    ShowClock(std::max(0.0f, clock.totalTime));
    if (tick.halfMinuteWarning) {
        calls_.After(0.0f, [this] {
            Services().Sound(7);
            img_Clock->setSpriteKey(kClockWarning);
            txt_NowTime->setColor(kWarningRed);
        });
    } else if (tick.oneMinuteWarning) {
        Services().Sound(7);
        img_Clock->setSpriteKey(kClockWarning);
        txt_NowTime->setColor(kWarningRed);
        calls_.After(1.0f, [this] {
            img_Clock->setSpriteKey(kClockNormal);
            txt_NowTime->setColor(startTimeColor);
        });
    }
}

void GameWindow::CloseWindow() {
    WindowBase::CloseWindow();
    if (game) {
        game->CloseGame();
    }
    isGamePlaying = false;
    calls_.Clear();
    Services().StopBGM();
    if (UIManager* windows = UIManager::Instance()) {
        if (MainWindow* main = windows->_mainWindow.get()) {
            main->FlashWindow();
        }
    }
}

} // namespace VantyrGame::Games
