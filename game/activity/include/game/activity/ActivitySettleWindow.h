#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/FireworksEffect.h"
#include "game/ui/WindowBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace VantyrGame::Games {

/// What the postcard result window is opened with, in the order of its three opening elements.
struct ActivitySettleWindowOpening {
    /// The level the piece's run ended on (named in the log).
    std::string levelID;
    /// The piece's three levels are won.
    bool isWin = false;
    /// "<postcard id>_<piece index>".
    std::string cardTile;

    /// The array form [levelID (std::string), isWin (bool), cardTile (std::string)].
    static ActivitySettleWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The postcard result window, after a postcard piece's run in the play window: won (all three
/// levels), the piece's padlock opens over light rays and fireworks and "continue" lets the
/// postcard window uncover it; left or lost, "try again" replays the piece and "back" returns
/// to the postcard window with the same piece selected. Every way hands control back to the
/// postcard window. Template "ActivitySettleWindow"; children "txt_Again", "txt_Finish",
/// "btn_ReStart" with "txt_Restart", "btn_Activity" with "txt_Activity", "btn_Continue" with
/// "txt_Continue", the light "guang", the "fireworks" effect, the opened padlock "lockGo" and the
/// closed one "img_TileLock".
/// Made once by the window manager; main thread only.
class ActivitySettleWindow : public TypedWindow<ActivitySettleWindowOpening> {
public:
    engine::ComponentRef<engine::Text> txt_Again;
    engine::ComponentRef<engine::Text> txt_Finish;
    engine::NodeRef btn_ReStart;
    engine::NodeRef btn_Activity;
    engine::NodeRef btn_Continue;
    engine::ComponentRef<engine::Text> txt_Restart;
    engine::ComponentRef<engine::Text> txt_Activity;
    engine::ComponentRef<engine::Text> txt_Continue;
    engine::NodeRef guang;
    engine::ComponentRef<FireworksEffect> fireworks;
    engine::NodeRef lockGo;
    /// The piece's closed padlock, shown while it is not won.
    engine::NodeRef img_TileLock;
    int cardID = -1;
    int clickIndex = -1;

    void AwakeWindow() override;
    void Open(const ActivitySettleWindowOpening& opening) override;
    /// Closes; the home music plays again over the postcard window.
    void CloseWindow() override;

    /// Try again: the same piece's level in the play window.
    void ClickRestart();
    /// Back: the postcard window with the same piece selected.
    void ClickActivity();
    /// Continue: the postcard window uncovers the won piece.
    void ClickContinue();

    /// The postcard id and piece index of "<id>_<index>"; none for any other text. Stateless.
    static std::optional<std::pair<int, int>> SplitCardTile(std::string_view cardTile);

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivitySettleWindow* Get();
};

} // namespace VantyrGame::Games
