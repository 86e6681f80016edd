/*
 * Shows the result of a won level: the finished picture, a progress bar towards the next gift,
 * then the buttons that lead on. For the tutorial Open() shows a separate pair of buttons at once
 * and returns. For other wins it starts the bar, update() fills it, and a call queued for the end
 * of the bar opens the gift if the bar is full and shows the buttons. CloseWindow() cancels queued
 * calls, destroys the picture copy taken over from the opening and brings back the home music.
 */
#include "game/play/GameSettleWindow.h"

#include "PlayIds.h"
#include "engine/scene/Bind.h"
#include "game/data/GameLevel.h"
#include "game/play/NewGuideWindow.h"
#include "game/play/RewardsGetWindow.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/MainWindow.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>

namespace VantyrGame::Games {

namespace {
engine::ComponentRef<GameSettleWindow>& Cached() {
    static engine::ComponentRef<GameSettleWindow> window;
    return window;
}

void SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.get()) {
        n->setActive(active);
    }
}

// Skips a label that the template lacks, or a node without a text component, without reporting it.
void SetText(engine::Node& root, const char* name, const std::string& text) {
    if (auto* node = root.findDescendant(name)) {
        if (auto* label = node->get<engine::Text>()) {
            label->setText(text);
        }
    }
}
} // namespace

GameSettleWindow* GameSettleWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::gameSettlementPath);
}

void GameSettleWindow::AwakeWindow() {
    engine::Node& root = node();
    obj_NewGame = &engine::bindChild<engine::Node>(root, "obj_NewGame");
    obj_Home = &engine::bindChild<engine::Node>(root, "obj_Home");
    btn_NewGuideContinue = &engine::bindChild<engine::Node>(root, "btn_NewGuideContinue");
    btn_NewGuideReStart = &engine::bindChild<engine::Node>(root, "btn_NewGuideReStart");
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    img_Finish.reset(&engine::bindChild<engine::Image>(root, "img_Finish"));
    obj_Reward = &engine::bindChild<engine::Node>(root, "obj_Reward");
    txt_Reward.reset(&engine::bindChild<engine::Text>(root, "txt_Reward"));
    txt_Complete.reset(&engine::bindChild<engine::Text>(root, "txt_Complete"));
    img_Box = &engine::bindChild<engine::Node>(root, "img_Box");
    img_BoxOpen = &engine::bindChild<engine::Node>(root, "img_BoxOpen");
    img_Progress.reset(&engine::bindChild<engine::Image>(root, "img_Progress"));
    txt_Progress.reset(&engine::bindChild<engine::Text>(root, "txt_Progress"));

    OnClick(*obj_NewGame, [this](const engine::PointerEvent&, const ObjectArray&) {
        // CloseWindow() switches to the home music and refreshes the main window, so it has to
        // come before OpenNormalGame(). In the other order the home music would be started after
        // the level had been opened.
        CloseWindow();
        Navigation().OpenNormalGame();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("game_end_main", "content", "next");
    });
    OnClick(*obj_Home, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("game_end_main", "content", "home");
    });
    OnClick(*btn_NewGuideContinue, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Analytics().ClickEvent("end_guide", "content", "continue");
        Sounds().Play(SoundIds::Tap);
        Navigation().OpenNormalGame();
    });
    OnClick(*btn_NewGuideReStart, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Sounds().Play(SoundIds::Tap);
        if (NewGuideWindow* tutorial = NewGuideWindow::Get()) {
            tutorial->StartNewGuide(true, 1, false);
        }
        Analytics().ClickEvent("end_guide", "content", "restart");
    });
    txt_Title->setText(Texts().Get(TextIds::WinTitle));
    txt_Reward->setText(Texts().Get(TextIds::Reward));
    txt_Complete->setText(Texts().Get(TextIds::NextGift));
    SetText(root, "txt_NewGame", Texts().Get(TextIds::NextLevel));
    SetText(root, "txt_Home", Texts().Get(TextIds::Home));
    SetText(root, "txt_NewGuideContinue", Texts().Get(TextIds::Continue));
    SetText(root, "txt_NewGuideReStart", Texts().Get(TextIds::Restart));
    playerDataAsset = SavedRecord<PlayerDataAsset>();
}

void GameSettleWindow::ShowButtons(bool tutorial) {
    // The tutorial's win has no reward row: its buttons sit higher, on a panel that much shorter.
    if (engine::Node* panel = obj_Reward->parent()) {
        // The full height is measured once, before the first change. With a panel of 900 and a
        // reward row of 200 the tutorial gets 700; measuring again each time would shrink a second
        // tutorial win to 500.
        if (panelHeight_ <= 0.0f) {
            panelHeight_ = panel->size().y;
        }
        panel->setSize({panel->size().x, tutorial ? panelHeight_ - obj_Reward->size().y : panelHeight_});
    }
    SetActive(obj_NewGame, !tutorial);
    SetActive(obj_Home, !tutorial);
    SetActive(btn_NewGuideContinue, tutorial);
    SetActive(btn_NewGuideReStart, tutorial);
}

GameSettleWindowOpening GameSettleWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    GameSettleWindowOpening opening;
    OpeningReader in(par, window);
    in.Read(opening.level).Read(opening.finishPicture).Read(opening.spotLayoutCopy);
    // The play time may arrive as a whole number or as a float. The integer form is looked for
    // first and converted, so both kinds of caller end up with the same field filled.
    if (in.NextIs<std::int64_t>()) {
        std::int64_t seconds = 0;
        in.Read(seconds);
        opening.playSeconds = static_cast<float>(seconds);
    } else {
        in.Read(opening.playSeconds);
    }
    return opening;
}

void GameSettleWindow::Open(const GameSettleWindowOpening& opening) {
    ShowWindow();
    Sounds().Play(SoundIds::ResultWindow);
    // Drops what an earlier opening still had queued. The -1 below stops its bar as well, so
    // neither can act on the new result.
    calls_.Clear();
    barTime_ = -1.0f;
    SetActive(obj_Reward, false);
    // The buttons stay hidden until ShowButtons() runs, so the player can't leave through them
    // while the bar is still filling.
    SetActive(obj_NewGame, false);
    SetActive(obj_Home, false);
    SetActive(btn_NewGuideContinue, false);
    SetActive(btn_NewGuideReStart, false);

    const auto& level = opening.level;
    // A win without a picture shows none rather than the previous win's.
    img_Finish->setSprite(opening.finishPicture);
    if (engine::Node* copy = opening.spotLayoutCopy.get()) {
        // The copy covers the finished picture at the picture's own size; the template draws
        // the two together at 0.73 of the level's size.
        copy->setParent(&img_Finish->node(), false);
        copy->setAnchoredPosition({0.0f, 0.0f});
        copy->setLocalScale({1.0f, 1.0f});
        copy->setActive(true);
        // The finished picture shows where every difference was.
        for (const auto& spot : copy->children()) {
            if (engine::Node* ring = spot->findDescendant("img_GreenCircle")) {
                ring->setActive(true);
            }
        }
        // Remembered because this window is now responsible for the copy: CloseWindow() destroys
        // it, or it would still cover the picture of the next win.
        finishObject_ = copy;
    }
    SetActive(img_Box, true);
    SetActive(img_BoxOpen, false);

    const bool tutorial = level && level->levelID == "NewGuide";
    if (tutorial) {
        // The template's stand-in level name would show through, English in every language.
        SetText(node(), "txt_Level", Texts().Get(TextIds::TutorialName));
        ShowButtons(true);
        Analytics().ShowEvent("end_guide", "window", "show");
        Analytics().ClickEvent("end_guide", "content", "time",
                               {{{"time", static_cast<int>(opening.playSeconds)}}});
        return;
    }
    if (level) {
        // The number shown is one below the level's index: an index of 13 shows 12, and the event
        // further down sends Stage_12 for the same win. Without a level that event sends Stage_0.
        SetText(
            node(), "txt_Level",
            FormatText(Texts().Get(TextIds::LevelName), {std::to_string(level->GetNormalLevelIndex() - 1)}));
    }
    // Placed after the tutorial's early return, so finishing the tutorial does not raise this
    // count.
    if (auto guide = SavedRecord<NewGuideDataAsset>()) {
        guide->AddCompletedGameCount();
    }
    SetActive(obj_Reward, true);
    // An earlier tutorial win may have left the panel short, so the full height is put back. Until
    // ShowButtons() has measured it, panelHeight_ is not above 0 and the template's height stands.
    if (engine::Node* panel = obj_Reward->parent(); panel != nullptr && panelHeight_ > 0.0f) {
        panel->setSize({panel->size().x, panelHeight_});
    }
    const float playTime = opening.playSeconds;
    if (playerDataAsset) {
        barFrom_ = playerDataAsset->GetLastGameCountProgress();
        barTo_ = playerDataAsset->GetNowGameCountProgress();
        txt_Progress->setText(playerDataAsset->GetGameCountProgressTxt(false));
    } else {
        // Without a player record the bar stays empty and the gift step below finds nothing to
        // open.
        barFrom_ = barTo_ = 0.0f;
    }
    img_Progress->setFillAmount(barFrom_);
    barTime_ = 0.0f;
    Analytics().TaskEvent("game_end_main", "content", "time", true, {{{"time", static_cast<int>(playTime)}}});
    Analytics().ShowEvent(
        "game_end_main", "window", "show",
        {{{"level", "Stage_" + std::to_string(level ? level->GetNormalLevelIndex() - 1 : 0)}}});
    // Timed to the length of the bar, so the box opens and the buttons appear only when the fill
    // has run its course. A barTo_ of 1 or more means that this win completed the bar.
    // CloseWindow() clears the queue, so the step can't run on a closed window.
    calls_.After(kBarSeconds, [this] {
        if (barTo_ >= 1.0f) {
            if (RewardsGetWindow* gift = RewardsGetWindow::Get()) {
                gift->Open({.rewards = LevelGift()});
            }
            SetActive(img_Box, false);
            SetActive(img_BoxOpen, true);
        }
        ShowButtons(false);
    });
}

void GameSettleWindow::update(float dt) {
    calls_.Advance(dt);
    if (barTime_ >= 0.0f) {
        // The fill is linear: from 0.4 to 0.8 it stands at 0.6 halfway through. Capping the time
        // makes the last step land on barTo_ even after a long frame, and the -1 then ends the
        // animation.
        barTime_ = std::min(barTime_ + dt, kBarSeconds);
        img_Progress->setFillAmount(barFrom_ + (barTo_ - barFrom_) * barTime_ / kBarSeconds);
        if (barTime_ >= kBarSeconds) {
            barTime_ = -1.0f;
        }
    }
}

void GameSettleWindow::CloseWindow() {
    WindowBase::CloseWindow();
    calls_.Clear();
    if (engine::Node* copy = finishObject_.get()) {
        copy->destroyImmediate();
    }
    finishObject_ = nullptr;
    Sounds().PlayBGM(SoundIds::HomeMusic);
    if (UIManager* windows = UIManager::Instance()) {
        if (MainWindow* main = windows->_mainWindow.get()) {
            main->FlashWindow();
        }
    }
}

} // namespace VantyrGame::Games
