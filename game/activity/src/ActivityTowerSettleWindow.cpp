/*
 * Shows the result of a won tower floor: the postcard's picture under its piece covers, a line on
 * the next piece, and the buttons. Open first puts back every cover, then removes those of the
 * pieces already held and fades the one just won, if there is one. The bottom buttons fade in
 * afterwards and take taps only when the sequence has ended. Winning the last piece also marks the
 * postcard finished in the saved record. Closing by either button brings back the home music and
 * redraws the tower window.
 */
#include "game/activity/ActivityTowerSettleWindow.h"

#include "ActivityIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/core/TimeHelper.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

ActivityTowerSettleWindowOpening ActivityTowerSettleWindowOpening::FromArray(const ObjectArray& par,
                                                                             std::string_view window) {
    ActivityTowerSettleWindowOpening opening;
    // Nine values are read in this fixed order, so a caller's array has to list them in the same
    // order.
    OpeningReader(par, window)
        .Read(opening.finishSprite)
        .Read(opening.card)
        .Read(opening.nextDistance)
        .Read(opening.clipCount)
        .Read(opening.newPiece)
        .Read(opening.openRewards)
        .Read(opening.hasPiece)
        .Read(opening.info)
        .Read(opening.finishCount);
    return opening;
}

ActivityTowerSettleWindow* ActivityTowerSettleWindow::Get() {
    static engine::ComponentRef<ActivityTowerSettleWindow> cached;
    return FindOrCreateWindow(cached, Path::activityTowerSettleWindow);
}

void ActivityTowerSettleWindow::ReadTexts() {
    congratuatInfo = Texts().Get(TextIds::FloorWon);
    progressInfo = Texts().Get(TextIds::FloorsToPiece);
    hurryInfo = Texts().Get(TextIds::HurryForPiece);
    pieceInfo = Texts().Get(TextIds::PieceFound);
}

void ActivityTowerSettleWindow::AwakeWindow() {
    engine::Node& root = node();
    img_FinishSprite.reset(&engine::bindChild<engine::Image>(root, "img_FinishSprite"));
    img_ActivityCard.reset(&engine::bindChild<engine::Image>(root, "img_ActivityCard"));
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    txt_info.reset(&engine::bindChild<engine::Text>(root, "txt_info"));
    txt_NewGame.reset(&engine::bindChild<engine::Text>(root, "txt_NewGame"));
    txt_Home.reset(&engine::bindChild<engine::Text>(root, "txt_Home"));
    for (int i = 0; i < kPieces; ++i) {
        groups[static_cast<std::size_t>(i)].reset(
            &engine::bindChild<engine::Group>(root, "group_Piece" + std::to_string(i)));
    }
    buttomCanvans.reset(&engine::bindChild<engine::Group>(root, "buttomCanvans"));
    obj_NewGame = &engine::bindChild<engine::Node>(root, "obj_NewGame");
    obj_Home = &engine::bindChild<engine::Node>(root, "obj_Home");

    ReadTexts();
    txt_NewGame->setText(Texts().Get(TextIds::NextLevel));
    txt_Home->setText(Texts().Get(TextIds::ToTheTower));
    OnClick(*obj_NewGame, [this](const engine::PointerEvent&, const ObjectArray&) { ClickNewGame(); });
    OnClick(*obj_Home, [this](const engine::PointerEvent&, const ObjectArray&) { ClickHome(); });
}

// The distance is only used while no piece is at stake: with nextDistance 2 the line is
// progressInfo followed directly by "2". When hasPiece is set, newPiece decides between the found
// text and the hurry text.
std::string ActivityTowerSettleWindow::InfoLine(const ActivityTowerSettleWindowOpening& opening) const {
    if (opening.hasPiece) {
        return opening.newPiece ? pieceInfo : hurryInfo;
    }
    return progressInfo + std::to_string(opening.nextDistance);
}

void ActivityTowerSettleWindow::Open(const ActivityTowerSettleWindowOpening& opening) {
    ShowWindow();
    Sounds().Play(SoundIds::Win);
    if (auto guide = SavedRecord<NewGuideDataAsset>()) {
        guide->AddCompletedGameCount();
    }
    info = opening.info;
    // Without a current level left in the tower there is nothing to play next, so only the way
    // back to the tower remains.
    obj_NewGame->setActive(info && info->GetNowActivityTower() != nullptr);

    sequence.kill();
    buttomCanvans->setAlpha(0.0f);
    buttomCanvans->setInteractable(false);
    // The window is reused, so covers faded by an earlier result have to be made opaque again.
    for (auto& cover : groups) {
        cover->setAlpha(1.0f);
    }
    if (opening.finishSprite) {
        img_FinishSprite->setSprite(opening.finishSprite);
    }
    if (opening.card != nullptr) {
        img_ActivityCard->setSpriteKey(opening.card->cardSourceNmae);
    } else {
        engine::log::error("ActivityTowerSettleWindow: the floor's postcard is not in the table: no picture");
    }

    // clipCount is the number of pieces held before this floor. With 2, covers 0 and 1 vanish at
    // once and a new piece fades cover 2. The cap of kPieces - 1 keeps that last index inside the
    // array.
    const int pieces = std::clamp(opening.clipCount, 0, kPieces - 1);
    for (int i = 0; i < pieces; ++i) {
        groups[static_cast<std::size_t>(i)]->setAlpha(0.0f);
    }

    engine::Sequence show;
    if (opening.newPiece) {
        // Only the last cover completes the postcard: all the others are already open and this
        // floor wins the remaining one.
        if (pieces == kPieces - 1 && opening.card != nullptr) {
            if (auto activities = SavedRecord<ActivityDataAsset>()) {
                // Towers come round again with the postcards they gave before: a postcard
                // completed once keeps the date it was first completed on.
                if (auto postcard = activities->GetCardData(opening.card->cardId);
                    postcard && !postcard->isFinish) {
                    postcard->isFinish = true;
                    postcard->finishTime = TimeHelper::GetNowYMDTime();
                }
            }
        }
        show.insert(0.0f, engine::fadeTo(*groups[static_cast<std::size_t>(pieces)], 0.0f, kFadeSeconds));
    }
    show.insert(kButtonsAt, engine::fadeTo(*buttomCanvans, 1.0f, kFadeSeconds));
    // The callback is copied because the sequence reaches it after Open has returned, when the
    // caller's opening may no longer exist.
    show.insertCallback(kButtonsAt, [rewards = opening.openRewards] {
        if (rewards) {
            rewards();
        }
    });
    const engine::ComponentRef<engine::Group> buttons = buttomCanvans;
    show.onComplete([buttons] {
        if (buttons) {
            buttons->setInteractable(true);
        }
    });
    show.setOwner(node().lifetimeToken());
    sequence = show;
    sequence.play();

    // Read again: the player may have changed the language since the window woke.
    ReadTexts();
    txt_info->setText(InfoLine(opening));
    // With finishCount 2, a text such as "{0} of {1} won" becomes "2 of 3 won".
    txt_Title->setText(FormatText(congratuatInfo, {std::to_string(opening.finishCount), "3"}));
}

void ActivityTowerSettleWindow::CloseWindow() {
    WindowBase::CloseWindow();
    Sounds().PlayBGM(SoundIds::HomeMusic);
    // The floor's result has changed what the tower shows, so it is redrawn on the way out.
    if (TowerActivityWindow* tower = TowerActivityWindow::Get()) {
        tower->Flash();
    }
}

void ActivityTowerSettleWindow::ClickNewGame() {
    // The tower is copied before closing, because CloseWindow also runs the tower window's redraw;
    // the game then opens with the tower this result was shown for.
    const auto tower = info;
    CloseWindow();
    Navigation().OpenTowerGame(tower);
    Sounds().Play(SoundIds::Tap);
}

void ActivityTowerSettleWindow::ClickHome() {
    CloseWindow();
    Sounds().Play(SoundIds::Tap);
}

} // namespace VantyrGame::Games
