/*
 * Runs the tutorial level on top of GameWindow, teaching one skill after another as the score
 * rises. StartNewGuide resets the lesson state and opens the window, Open starts the level, and
 * OnGameChange then moves from tapping to pinching to the hint button. Hands, listeners and the
 * dimming mask are shared by these steps, so each step hides what the one before it left on
 * screen. Callbacks that finish later hold a ComponentRef and check it before use, and some also
 * compare start_ to ignore an earlier run. AwakeWindow has to run first, since the other methods
 * use the nodes it binds.
 */
#include "game/play/NewGuideWindow.h"

#include "PlayIds.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/core/TimeHelper.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/play/GameOutLivesWindow.h"
#include "game/play/GameSettleWindow.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>

namespace VantyrGame::Games {

namespace {
constexpr const char* kLevelTemplate = "ClickArea_NewGuide";
constexpr const char* kLevelID = "NewGuide";
// The leave-level dialog's origin for the tutorial.
constexpr int kLeaveOrigin = 4;

engine::ComponentRef<NewGuideWindow>& Cached() {
    static engine::ComponentRef<NewGuideWindow> window;
    return window;
}

// An empty reference is skipped, so callers can switch an optional part without testing it first.
void SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.get()) {
        n->setActive(active);
    }
}

engine::NodeRef Bound(engine::Node& from, const char* name) {
    return engine::NodeRef(&engine::bindChild<engine::Node>(from, name));
}

void SetText(engine::Node& root, const char* name, const std::string& text) {
    engine::bindChild<engine::Text>(root, name).setText(text);
}

void CompleteStep(int step) {
    Analytics().ClickEvent("guide", "content", "complete", {{{"step", step}}});
}
} // namespace

NewGuideWindow* NewGuideWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::newGuideWindowPath);
}

// The now callback, when set, replaces the system clock. Both the start time and the elapsed time
// are read through here, so they are measured on the same clock.
std::int64_t NewGuideWindow::Now() const {
    return now ? now() : TimeHelper::GetUTCTimeSpanUtick();
}

// The difference is handed to the result window as playSeconds, so a replacement clock has to
// count in seconds. With enterTime 1000 and a current reading of 1090 the result is 90.
std::int64_t NewGuideWindow::GetEnterTime() const {
    return Now() - enterTime;
}

void NewGuideWindow::AwakeWindow() {
    engine::Node& root = node();
    // The tutorial's own parts are bound first: the play window's set-up already calls
    // InitTipsState, which wires the second tap area of the hint button.
    obj_ClickShou_T = Bound(root, "obj_ClickShou_T");
    obj_ClickShou_D = Bound(root, "obj_ClickShou_D");
    obj_ClickShou_T1 = Bound(root, "obj_ClickShou_T1");
    obj_ClickShou_D1 = Bound(root, "obj_ClickShou_D1");
    clickShou_Tips = Bound(root, "clickShou_Tips");
    obj_ScaleShou_T = Bound(root, "obj_ScaleShou_T");
    obj_ScaleShou_D = Bound(root, "obj_ScaleShou_D");
    obj_NewGuideTips = Bound(root, "obj_NewGuideTips");
    mask_NewGuideZheZhao = Bound(root, "mask_NewGuideZheZhao");
    obj_TisBtn = Bound(root, "obj_TisBtn");
    obj_Skip = Bound(root, "obj_Skip");
    obj_Tips_ = Bound(root, "obj_Tips");
    obj_Undo_ = Bound(root, "obj_Undo");
    obj_TipsLayer_ = Bound(root, "obj_TipsLayer");
    obj_LifeState_ = Bound(root, "obj_LifeState");
    obj_TimeState_ = Bound(root, "obj_TimeState");
    img_Ad_ = Bound(root, "img_Ad");
    txt_Tips_.reset(&engine::bindChild<engine::Text>(root, "txt_Tips"));
    // The hint button's area fades as one: its picture, its count and its badge.
    group_Tips.reset(&obj_Tips_->getOrAdd<engine::Group>());

    // Instantiated once and kept inactive as a master copy. LoadGameSource clones it for each
    // level start, so finds made in one run do not mark the next. Without the template
    // obj_ClickArea stays empty and LoadGameSource closes the window.
    if (auto tmpl = engine::TemplateLibrary::shared().find(kLevelTemplate)) {
        engine::Node& area = tmpl->instantiate(root);
        area.setName("obj_ClickArea");
        area.setActive(false);
        obj_ClickArea = area;
    } else {
        engine::log::error("NewGuideWindow: the built-in level template '" + std::string(kLevelTemplate) +
                           "' is missing; the tutorial cannot start");
    }

    GameWindow::AwakeWindow();

    // A replay can be left from its first moment, through the same dialog as its skip button;
    // the first tutorial cannot.
    obj_Back_ = engine::NodeRef(engine::bindChild<engine::Node>(root, "obj_Back"));
    OnClick(*obj_Back_.get(), [this](const engine::PointerEvent&, const ObjectArray&) { AskToLeave(); });
    engine::bindChild<engine::Node>(root, "txt_Progress").setActive(false);
    engine::bindChild<engine::Node>(root, "obj_Setting").setActive(false);
    obj_Back_.get()->setActive(false);
    SetActive(clickShou_Tips, false);
    // The pinch hands stand in the pictures' hint-circle layers, so they zoom with the pictures.
    for (int i = 0; i < 2; ++i) {
        engine::Node* hand = (i == 0 ? obj_ScaleShou_T : obj_ScaleShou_D).get();
        DifferenceGamePart* part = game->gameParts[i].get();
        if (hand != nullptr && part != nullptr && part->trans_TipsCircle) {
            hand->setParent(part->trans_TipsCircle.get(), false);
        }
    }
    OnClick(*obj_Skip, [this](const engine::PointerEvent&, const ObjectArray&) { AskToLeave(); });
    SetText(root, "txt_NewGuideLesson", Texts().Get(TextIds::TutorialHintLesson));
    SetText(root, "txt_Skip", Texts().Get(TextIds::TutorialSkip));
}

void NewGuideWindow::InitTipsState() {
    GameWindow::InitTipsState();
    if (!obj_TisBtn) {
        return;
    }
    OnClick(*obj_TisBtn, [this](const engine::PointerEvent&, const ObjectArray&) {
        // The mask goes first, and this button with it, so the hint's own circle is not covered by
        // the lesson. ShowTips then spends one hint like any other request.
        ShowLessonMask(false);
        SetClickHandTips(false, {});
        ShowTips(true);
    });
}

void NewGuideWindow::StartNewGuide(bool _isCanSkip, int arg, bool isOuLive) {
    Analytics().ShowEvent("guide", "content", "show", {{{"from", arg}}});
    enterTime = Now();
    // A new number for this run. A callback that captured start 1 finds start_ at 2 and returns,
    // so an animation begun before a restart cannot place hands in the new level.
    ++start_;
    lessonCalls_.Clear();
    // A negative value means no fade is running; update advances it only from zero upwards.
    tipsFade_ = -1.0f;
    // These two hands belong to the hint layer, while the T1 and D1 pair below goes into the
    // pictures. SetClickShouPos relies on this split when it decides which pair to show.
    if (obj_TipsLayer_) {
        obj_ClickShou_T->setParent(obj_TipsLayer_.get(), false);
        obj_ClickShou_D->setParent(obj_TipsLayer_.get(), false);
    }
    for (int i = 0; i < 2; ++i) {
        DifferenceGamePart* part = game->gameParts[i].get();
        engine::Node* hand = (i == 0 ? obj_ClickShou_T1 : obj_ClickShou_D1).get();
        if (part != nullptr && part->Up_NewGuide && hand != nullptr) {
            hand->setParent(part->Up_NewGuide.get(), false);
        }
    }
    ShowSkip(false);
    // A start with isOuLive set keeps the earlier choice and ignores the parameter: after a first
    // start with true, a restart with false still allows skipping.
    if (!isOuLive) {
        isCanSkip = _isCanSkip;
    }
    SetActive(obj_Back_, isCanSkip);
    // The hint area stays hidden and inert until the second find, when ShowTipsIcon brings it in.
    group_Tips->setAlpha(0.0f);
    group_Tips->setInteractable(false);
    obj_Tips_->setActive(false);
    // Set before Open, which writes this count on the label.
    tipsCount = kTipsPerStart;
    nowScore = 0;
    ShowLessonMask(false);
    SetClickHandTips(false, {});
    SetClickShouPos({}, false);
    SetScaleShouPos({}, false);
    SetScaleListener(false, nullptr);
    SetScaleEndListener(false, nullptr);
    // Pinching is the second lesson: until the first find the pictures stay at normal size.
    zoomMoveHelper->SetScaleState(false);
    Open(GameWindowOpening::Tutorial(std::make_shared<GameLevel>(kLevelID, GameType::NewGuideGame)));
    // The window may be closed again at this point, for example by LoadGameSource when the
    // template is missing. The opening hint is given only to a window that stayed open.
    if (IsOpen()) {
        ShowTips(true);
    }
}

void NewGuideWindow::Open(const GameWindowOpening& opening) {
    GameWindow::Open(opening);
    if (!IsOpen()) {
        return;
    }
    txt_Tips_->setText(std::to_string(tipsCount));
    SetActive(img_Ad_, false);
    // The tutorial teaches the hint alone; its lives come back by its own rules.
    SetActive(obj_Undo_, false);
    StartGame(kLevelID);
}

void NewGuideWindow::LoadGameSource(const std::string& levelID) {
    engine::Node* area = obj_ClickArea.get();
    if (area == nullptr) {
        engine::log::error("NewGuideWindow: no level template for " + levelID + "; the tutorial closes");
        CloseWindow();
        return;
    }
    engine::Node& copy = area->clone(&node());
    // The master copy is inactive, so the clone is switched on before the game starts on it.
    copy.setActive(true);
    game->StartGame(copy);
}

void NewGuideWindow::UpdateGameInfo() {
    // The level's name is the localized word, not the record's id.
    UpdateLevelName(Texts().Get(TextIds::TutorialName));
    InitCompletedState(targetScore);
}

void NewGuideWindow::InitLevelState() {
    SetActive(obj_LifeState_, true);
    SetActive(obj_TimeState_, false);
    SetLives(Lives());
}

void NewGuideWindow::ScoreValueChange(int changeValue) {
    GameWindow::ScoreValueChange(changeValue);
}

void NewGuideWindow::ShowTips(bool isClickPoint) {
    (void)isClickPoint;
    // A request during a running hint, or outside play, returns before the count changes and so
    // costs nothing. isInTips is set before the circle opens, which also rejects a second tap
    // during that animation.
    if (isInTips || !isGamePlaying) {
        return;
    }
    if (tipsCount <= 0) {
        // Four hints cover the five differences but one; the tutorial never sells one.
        engine::log::info("NewGuideWindow: the tutorial's hints are used up");
        return;
    }
    isInTips = true;
    // Tested before the decrement, so step 3 is reported by the hint that takes the count from 2
    // to 1.
    if (tipsCount == 2) {
        CompleteStep(3);
    }
    --tipsCount;
    txt_Tips_->setText(std::to_string(tipsCount));
    if (auto* count = obj_TisBtn->findDescendant("txt_TisCount")) {
        if (auto* text = count->get<engine::Text>()) {
            text->setText(std::to_string(tipsCount));
        }
    }
    // Called before the circle opens, because the callback below reads nowTipsID to find the
    // positions.
    game->GetTipsID();
    engine::ComponentRef<NewGuideWindow> self(this);
    zoomMoveHelper->ShowTipsCircle([self, start = start_] {
        if (!self || self->start_ != start || !self->isInTips) {
            return;
        }
        const std::array<engine::Vec3, 2> positions = self->game->GetTipsPos(self->game->nowTipsID);
        // Only the hints before the first find add the tapping hands; later ones show the circle
        // alone.
        if (self->nowScore == 0) {
            self->SetClickShouPos(positions, true);
        }
        self->zoomMoveHelper->InitTipsPos(positions);
        self->game->ShowTips();
    });
}

// The first two events are handled here completely and return without reaching GameWindow. Only a
// found difference goes on to the base handler, and the lesson switch reads nowScore after that
// call. Each tap on the background costs one life.
void NewGuideWindow::OnGameChange(DifferenceEvent eventName, const DifferenceEventInfo& infos) {
    switch (eventName) {
    case DifferenceEvent::OnInitTargetState:
        targetScore = infos.targetScore;
        engine::log::info("NewGuideWindow: " + std::to_string(targetScore) + " differences");
        InitLevelState();
        InitCompletedState(targetScore);
        return;
    case DifferenceEvent::OnClickBG:
        LifeValueChange(-1);
        Sounds().Vibrate(false);
        engine::log::info("点击到背景");
        return;
    case DifferenceEvent::OnClickDifference:
        break;
    }
    GameWindow::OnGameChange(eventName, infos);
    // The last find starts no lesson, because the level is then complete. With a target of 5,
    // scores 1 to 4 enter the switch and 4 falls to the default.
    if (nowScore < targetScore) {
        engine::ComponentRef<NewGuideWindow> self(this);
        switch (nowScore) {
        case 1:
            CompleteStep(1);
            // Lifts the zoom lock set in StartNewGuide, now that the pinch is about to be taught.
            zoomMoveHelper->SetScaleState(true);
            zoomMoveHelper->BackToNormalSize([self, start = start_] {
                // The player may find the second difference while the pictures are still returning
                // to normal size. The score is then 2 and the pinch lesson must not appear over
                // the hint lesson.
                if (!self || self->start_ != start || self->nowScore != 1) {
                    return;
                }
                self->SetClickShouPos({}, false);
                self->SetScaleShouPos(self->NextSpotPositions(), true);
                self->SetScaleListener(true, [self] {
                    if (self) {
                        self->OnScaleFingerHideListener();
                    }
                });
                self->SetScaleEndListener(true, [self] {
                    if (self) {
                        self->OnScaleActionEnd();
                    }
                });
            });
            break;
        case 2:
            CompleteStep(2);
            // The end listener may still be set here, but OnScaleActionEnd shows hands only at
            // score 1, so a pinch that ends late does not disturb this lesson.
            SetScaleListener(false, nullptr);
            SetScaleShouPos({}, false);
            SetClickShouPos({}, false);
            ShowTipsIcon();
            break;
        case 3:
            // The skip button waits for the third find, and stays hidden if this run may not be
            // skipped.
            ShowSkip(isCanSkip);
            break;
        default:
            break;
        }
    }
    engine::log::info("当前分数：" + std::to_string(nowScore));
}

std::array<engine::Vec3, 2> NewGuideWindow::NextSpotPositions() {
    return game->GetTipsPos();
}

void NewGuideWindow::PlaceHand(const engine::NodeRef& hand, engine::Vec3 at, engine::Vec2 offset, bool show) {
    engine::Node* node = hand.get();
    if (node == nullptr) {
        return;
    }
    // A hidden hand is not moved, which is why callers can pass an empty position when hiding.
    // With a spot at x 100, an offset of 10 and a parent scaled to 2, the hand is placed at 100 +
    // 10 * 2 = 120.
    if (show) {
        // The offset is in the units of the hand's parent, so a hand inside a zoomed picture
        // keeps pointing at its spot.
        const engine::Vec2 scale =
            node->parent() != nullptr ? node->parent()->worldScale() : engine::Vec2{1.0f, 1.0f};
        node->setWorldPosition({at.x + offset.x * scale.x, at.y + offset.y * scale.y, at.z});
    }
    node->setActive(show);
}

void NewGuideWindow::SetClickShouPos(const std::array<engine::Vec3, 2>& pos, bool isShow) {
    // The hint layer's hands stand over the dimming while a hint shows; without one the hands
    // inside the pictures point alone, and follow the pictures when they zoom or pan.
    const bool overDimming = isShow && zoomMoveHelper->isInTips;
    PlaceHand(obj_ClickShou_T, pos[0], kTapHandOffset, overDimming);
    PlaceHand(obj_ClickShou_D, pos[1], kTapHandOffset, overDimming);
    PlaceHand(obj_ClickShou_T1, pos[0], kTapHandOffset, isShow);
    PlaceHand(obj_ClickShou_D1, pos[1], kTapHandOffset, isShow);
}

void NewGuideWindow::SetScaleShouPos(const std::array<engine::Vec3, 2>& pos, bool isShow) {
    PlaceHand(obj_ScaleShou_T, pos[0], kScaleHandOffset, isShow);
    PlaceHand(obj_ScaleShou_D, pos[1], kScaleHandOffset, isShow);
}

void NewGuideWindow::SetClickHandTips(bool isShow, engine::Vec3 pos) {
    PlaceHand(clickShou_Tips, pos, kTipsHandOffset, isShow);
}

void NewGuideWindow::SetScaleListener(bool isListener, std::function<void()> listener) {
    isListenerScale = isListener;
    // With isListener false the callback is cleared, whatever was passed as listener.
    zoomMoveHelper->SetOnScaleTrigger(isListener ? std::move(listener) : nullptr);
}

void NewGuideWindow::SetScaleEndListener(bool isListener, std::function<void()> onListenerEnd) {
    isListenerScaleEnd = isListener;
    zoomMoveHelper->SetOnScaleEndAction(isListener ? std::move(onListenerEnd) : nullptr);
}

void NewGuideWindow::OnScaleFingerHideListener() {
    // The zoom controller is still calling this listener: it is dropped after the frame's call.
    engine::ComponentRef<NewGuideWindow> self(this);
    // Replacing the callback right now could destroy the function object while it is still
    // running. The zero delay leaves that to update, which advances lessonCalls_; the flag and the
    // hands change at once.
    lessonCalls_.After(0.0f, [self] {
        if (self) {
            self->SetScaleListener(false, nullptr);
        }
    });
    isListenerScale = false;
    SetScaleShouPos({}, false);
}

void NewGuideWindow::OnScaleActionEnd() {
    engine::ComponentRef<NewGuideWindow> self(this);
    lessonCalls_.After(0.0f, [self] {
        if (self) {
            self->SetScaleEndListener(false, nullptr);
        }
    });
    isListenerScaleEnd = false;
    // With the pinch done and the score still at 1, the tapping hands point out the next
    // difference. If it was found in the meantime, the hint lesson has already taken over.
    if (nowScore == 1) {
        SetClickShouPos(game->GetTipsPos(), true);
    }
}

void NewGuideWindow::ShowTipsIcon() {
    obj_Tips_->setActive(true);
    group_Tips->setAlpha(0.0f);
    group_Tips->setInteractable(false);
    // Zero starts the fade that update carries on. The area accepts no taps until the fade is
    // complete.
    tipsFade_ = 0.0f;
    SetClickHandTips(true, obj_Tips_->worldPosition());
    ShowLessonMask(true);
}

void NewGuideWindow::ShowLessonMask(bool show) {
    SetActive(mask_NewGuideZheZhao, show);
    SetActive(obj_NewGuideTips, show);
    SetActive(obj_TisBtn, show);
}

void NewGuideWindow::AskToLeave() {
    Sounds().Play(SoundIds::Tap);
    // The dialog may answer after this window is gone, so the reference is checked before closing.
    engine::ComponentRef<NewGuideWindow> self(this);
    Navigation().OpenConfirmWindow(
        [self] {
            if (self) {
                self->OnCloseWindow();
            }
        },
        kLeaveOrigin);
}

void NewGuideWindow::ShowSkip(bool show) {
    SetActive(obj_Skip, show);
}

void NewGuideWindow::JudgeIsGameOver() {
    // A miss that leaves lives changes nothing here; at zero the out-of-lives window opens with
    // the tutorial's game type.
    if (Lives() > 0) {
        return;
    }
    // The tutorial keeps its music and plays no loss sound.
    if (GameOutLivesWindow* window = GameOutLivesWindow::Get()) {
        window->Open({.gameType = GameType::NewGuideGame});
    }
}

void NewGuideWindow::JudgeIsGameCompleted() {
    if (nowScore != targetScore) {
        return;
    }
    // Cleared before the closing animations, so ShowTips refuses new hints while they run.
    isGamePlaying = false;
    if (nowGameLevel && !nowGameLevel->IsGameFinish()) {
        nowGameLevel->FinishGameChallange();
    }
    engine::ComponentRef<NewGuideWindow> self(this);
    // The ending is a chain: the pictures return to normal size, the completion animation plays,
    // and only then does the result window open. Each stage checks the window again, since it may
    // have gone in between.
    zoomMoveHelper->BackToNormalSize([self] {
        if (!self) {
            return;
        }
        self->ShowCompletedAni([self] {
            if (!self) {
                return;
            }
            if (auto record = SavedRecord<NewGuideDataAsset>()) {
                // Reached only by a finished run; leaving through OnCloseWindow does not clear
                // this flag.
                record->isShowNewGuide = false;
            }
            // Everything the result window needs is collected while this window still holds its
            // level, and CloseWindow comes last for the same reason.
            const std::shared_ptr<GameLevel> level = self->nowGameLevel;
            const auto picture = self->game->GetFinishSprite();
            const engine::NodeRef layout(self->game->GetFinishObject());
            const auto seconds = static_cast<float>(self->GetEnterTime());
            if (GameSettleWindow* result = GameSettleWindow::Get()) {
                result->Open({.level = level,
                              .finishPicture = picture,
                              .spotLayoutCopy = layout,
                              .playSeconds = seconds});
            }
            self->CloseWindow();
        });
    });
}

// The way out for a player who leaves early. A finished run calls CloseWindow directly and so does
// not start the home music here.
void NewGuideWindow::OnCloseWindow() {
    ShowSkip(false);
    CloseWindow();
    // Left before its end: back on the home page, whose music the level stopped.
    Sounds().PlayBGM(SoundIds::HomeMusic);
}

void NewGuideWindow::CloseWindow() {
    GameWindow::CloseWindow();
    ShowSkip(false);
    ShowLessonMask(false);
    SetClickHandTips(false, {});
    SetScaleListener(false, nullptr);
    SetScaleEndListener(false, nullptr);
    // update stops advancing these calls once the window is closed, so any left over would wait in
    // the queue for a later opening.
    lessonCalls_.Clear();
    tipsFade_ = -1.0f;
}

void NewGuideWindow::update(float dt) {
    GameWindow::update(dt);
    if (!IsOpen()) {
        return;
    }
    lessonCalls_.Advance(dt);
    if (tipsFade_ >= 0.0f) {
        // Capped at the full duration, so a long frame cannot push the opacity above 1. From nine
        // tenths of the fade, a frame worth two tenths ends at exactly 1, taps are enabled and the
        // fade is marked as over.
        tipsFade_ = std::min(tipsFade_ + dt, kTipsFadeSeconds);
        group_Tips->setAlpha(tipsFade_ / kTipsFadeSeconds);
        if (tipsFade_ >= kTipsFadeSeconds) {
            group_Tips->setInteractable(true);
            tipsFade_ = -1.0f;
        }
    }
}

} // namespace VantyrGame::Games
