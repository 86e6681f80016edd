/*
 * Shows how a postcard level ended and leads on from there. Open splits the "card_tile" text into
 * the postcard id and the piece index, keeps both for the buttons, and shows one of three layouts:
 * won, not won, or piece unknown. Restart plays the same piece again, while the other two buttons
 * close this window and have the postcard window redraw itself, with or without uncovering the
 * piece. Every button closes the window before it does anything else, so the home music is started
 * first.
 */
#include "game/activity/ActivitySettleWindow.h"

#include "ActivityIds.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Bind.h"
#include "game/activity/ActivityWindow.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

namespace {
void SetActive(engine::Node* node, bool active) {
    if (node != nullptr) {
        node->setActive(active);
    }
}
} // namespace

ActivitySettleWindowOpening ActivitySettleWindowOpening::FromArray(const ObjectArray& par,
                                                                   std::string_view window) {
    ActivitySettleWindowOpening opening;
    OpeningReader(par, window).Read(opening.levelID).Read(opening.isWin).Read(opening.cardTile);
    return opening;
}

ActivitySettleWindow* ActivitySettleWindow::Get() {
    static engine::ComponentRef<ActivitySettleWindow> cached;
    return FindOrCreateWindow(cached, Path::activitySettleWindow);
}

// Splits at the first underscore: "12_3" gives postcard 12 and piece 3. "12" has no underscore,
// "12_x" has no number after it and "12_-1" has a negative index, so each of these gives nullopt.
std::optional<std::pair<int, int>> ActivitySettleWindow::SplitCardTile(std::string_view cardTile) {
    const auto split = cardTile.find('_');
    if (split == std::string_view::npos) {
        return std::nullopt;
    }
    const auto card = engine::text::parseDecimalInt32(cardTile.substr(0, split));
    const auto tile = engine::text::parseDecimalInt32(cardTile.substr(split + 1));
    if (!card || !tile || *tile < 0) {
        return std::nullopt;
    }
    return std::make_pair(*card, *tile);
}

void ActivitySettleWindow::AwakeWindow() {
    engine::Node& root = node();
    txt_Again.reset(&engine::bindChild<engine::Text>(root, "txt_Again"));
    txt_Finish.reset(&engine::bindChild<engine::Text>(root, "txt_Finish"));
    btn_ReStart = &engine::bindChild<engine::Node>(root, "btn_ReStart");
    btn_Activity = &engine::bindChild<engine::Node>(root, "btn_Activity");
    btn_Continue = &engine::bindChild<engine::Node>(root, "btn_Continue");
    txt_Restart.reset(&engine::bindChild<engine::Text>(root, "txt_Restart"));
    txt_Activity.reset(&engine::bindChild<engine::Text>(root, "txt_Activity"));
    txt_Continue.reset(&engine::bindChild<engine::Text>(root, "txt_Continue"));
    guang = &engine::bindChild<engine::Node>(root, "guang");
    fireworks.reset(&engine::bindChild<FireworksEffect>(root, "fireworks"));
    lockGo = &engine::bindChild<engine::Node>(root, "lockGo");
    img_TileLock = &engine::bindChild<engine::Node>(root, "img_TileLock");

    OnClick(*btn_ReStart, [this](const engine::PointerEvent&, const ObjectArray&) { ClickRestart(); });
    OnClick(*btn_Activity, [this](const engine::PointerEvent&, const ObjectArray&) { ClickActivity(); });
    OnClick(*btn_Continue, [this](const engine::PointerEvent&, const ObjectArray&) { ClickContinue(); });
    // The unlocked picture stays hidden until a won piece is shown; Open then sets it opposite to
    // img_TileLock.
    SetActive(lockGo.get(), false);
}

void ActivitySettleWindow::Open(const ActivitySettleWindowOpening& opening) {
    ShowWindow();
    txt_Again->setText(Texts().Get(TextIds::SoClose));
    txt_Finish->setText(Texts().Get(TextIds::PieceUncovered));
    txt_Restart->setText(Texts().Get(TextIds::TryAgain));
    txt_Activity->setText(Texts().Get(TextIds::BackToEvent));
    txt_Continue->setText(Texts().Get(TextIds::Continue));
    const auto tile = SplitCardTile(opening.cardTile);
    // Both fields are overwritten even when the text cannot be split, so a piece from an earlier
    // opening is never replayed by mistake.
    cardID = tile ? tile->first : -1;
    clickIndex = tile ? tile->second : -1;
    // Everything optional is switched off first, because the window is reused and each branch
    // below only turns on the buttons and heading it needs.
    SetActive(btn_ReStart.get(), false);
    SetActive(btn_Activity.get(), false);
    SetActive(btn_Continue.get(), false);
    SetActive(&txt_Again->node(), false);
    SetActive(&txt_Finish->node(), false);
    Sounds().Play(SoundIds::Win);

    if (!tile) {
        // Without the piece there is nothing to replay or uncover: only the way back is offered.
        engine::log::error("ActivitySettleWindow: \"" + opening.cardTile +
                           "\" names no postcard piece (postcard id _ piece index); only back is offered");
        SetActive(btn_Activity.get(), true);
        SetActive(&txt_Again->node(), true);
        SetActive(guang.get(), false);
        SetActive(lockGo.get(), false);
        SetActive(img_TileLock.get(), true);
    } else if (opening.isWin) {
        engine::log::info("ActivitySettleWindow: piece " + opening.cardTile + " won with level " +
                          opening.levelID);
        SetActive(&txt_Finish->node(), true);
        SetActive(btn_Continue.get(), true);
        SetActive(guang.get(), true);
        SetActive(lockGo.get(), true);
        SetActive(img_TileLock.get(), false);
        fireworks->PlayEffect();
    } else {
        engine::log::info("ActivitySettleWindow: piece " + opening.cardTile + " not won at level " +
                          opening.levelID);
        SetActive(btn_ReStart.get(), true);
        SetActive(btn_Activity.get(), true);
        SetActive(&txt_Again->node(), true);
        SetActive(guang.get(), false);
        SetActive(lockGo.get(), false);
        SetActive(img_TileLock.get(), true);
    }
    Analytics().ShowEvent("game_end_event", "content", "win", {{{"id", cardID}}});
}

// All three buttons close through this override, so the home music returns whichever one is
// tapped.
void ActivitySettleWindow::CloseWindow() {
    WindowBase::CloseWindow();
    Sounds().PlayBGM(SoundIds::HomeMusic);
}

// Closing starts the home music, so it has to come before the game is opened; the other way round,
// that music would start over the new level.
void ActivitySettleWindow::ClickRestart() {
    CloseWindow();
    Navigation().OpenPostcardGame(cardID, clickIndex);
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("game_end_event", "content", "restart");
}

void ActivitySettleWindow::ClickActivity() {
    CloseWindow();
    if (ActivityWindow* postcards = ActivityWindow::Get()) {
        // Nothing was won, so the postcard is only redrawn, keeping the selected tile where it is
        // still covered.
        postcards->QuitFlash();
    }
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("game_end_event", "content", "back");
}

void ActivitySettleWindow::ClickContinue() {
    CloseWindow();
    if (ActivityWindow* postcards = ActivityWindow::Get()) {
        // Hands over the piece index alone: WinFlash applies it to the postcard at the centre and
        // checks there that the piece really was won and is still covered.
        postcards->WinFlash(clickIndex);
    }
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("game_end_event", "content", "continue");
}

} // namespace VantyrGame::Games
