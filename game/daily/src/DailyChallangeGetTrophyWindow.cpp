/*
 * Shows the trophy of a finished month with its picture, a line naming the month and year, and a
 * collect button that closes the window. `AwakeWindow` binds the children and the button; `Open`
 * fills in what depends on the month.
 */
#include "game/daily/DailyChallangeGetTrophyWindow.h"

#include "engine/scene/Bind.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame {

namespace {
constexpr int TitleText = 50;
constexpr int CollectText = 52;
constexpr int FinishedText = 55;
// Added to a month of 1 to 12 to get its text id, so January is text 4 and December text 15.
constexpr int MonthTextBase = 3;
constexpr int TrophySound = 10;
constexpr int TapSound = 3;
} // namespace

DailyChallangeGetTrophyWindow* DailyChallangeGetTrophyWindow::Get() {
    // Static, so later calls start from the window found before instead of a fresh reference.
    static engine::ComponentRef<DailyChallangeGetTrophyWindow> cached;
    return FindOrCreateWindow(cached, Path::dailyChallangeGetTrophynWindow);
}

void DailyChallangeGetTrophyWindow::AwakeWindow() {
    engine::Node& root = node();
    img_Trophy.reset(&engine::bindChild<engine::Image>(root, "img_Trophy"));
    obj_Click = &engine::bindChild<engine::Node>(root, "obj_Click");
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    txt_txt_ChallangeFinished.reset(&engine::bindChild<engine::Text>(root, "txt_txt_ChallangeFinished"));
    txt_Collect.reset(&engine::bindChild<engine::Text>(root, "txt_Collect"));
    OnClick(*obj_Click, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Sounds().Play(TapSound);
        Analytics().ClickEvent("trophy", "content", "collect");
    });
}

DailyChallangeGetTrophyWindowOpening
DailyChallangeGetTrophyWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    DailyChallangeGetTrophyWindowOpening opening;
    // Picture, year, month is the order the array must have.
    OpeningReader(par, window).Read(opening.picture).Read(opening.year).Read(opening.mouth);
    return opening;
}

void DailyChallangeGetTrophyWindow::Open(const DailyChallangeGetTrophyWindowOpening& opening) {
    ShowWindow();
    txt_Title->setText(Texts().Get(TitleText));
    txt_Collect->setText(Texts().Get(CollectText));
    // The month's name goes in first and the year second, so the translated sentence must number
    // its places in that order.
    txt_txt_ChallangeFinished->setText(
        FormatText(Texts().Get(FinishedText),
                   {Texts().Get(opening.mouth + MonthTextBase), std::to_string(opening.year)}));
    img_Trophy->setSpriteKey(opening.picture);
    Sounds().Play(TrophySound);
    Analytics().ShowEvent("trophy", "window", "show", {{{"month", opening.mouth}}});
}

} // namespace VantyrGame
