#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/config/ActivityCFG.h"
#include "game/data/ActivityTowerData.h"
#include "game/ui/WindowBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace VantyrGame::Games {

/// What the tower result window is opened with, in the order of its nine opening elements.
struct ActivityTowerSettleWindowOpening {
    /// The won level's finished picture.
    std::shared_ptr<engine::Sprite> finishSprite;
    /// The postcard whose pieces the tower awards (an entry of the postcard table); none
    /// leaves the window without its picture.
    const ActivityCardItemCFG* card = nullptr;
    /// Floors from this floor to the next piece floor; -1 when none lies above.
    int nextDistance = -1;
    /// This floor's piece position: pieces already earned on the current postcard, 0..3.
    int clipCount = 0;
    /// A piece is earned now (the floor was completed and carries one).
    bool newPiece = false;
    /// Opens the rewards window when the floor's rewards are not empty; may be empty.
    WindowAction openRewards;
    /// This floor carries a piece.
    bool hasPiece = false;
    /// The tower progress record.
    std::shared_ptr<ActivityTowerDataInfo> info;
    /// The floor's levels won after the win.
    int finishCount = 0;

    /// The array form [finishSprite (shared_ptr<engine::Sprite>), card (const
    /// ActivityCardItemCFG*), nextDistance, clipCount (int), newPiece (bool), openRewards
    /// (WindowAction), hasPiece (bool), info (shared_ptr<ActivityTowerDataInfo>), finishCount (int)].
    static ActivityTowerSettleWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The tower result window, after each won tower level: the finished picture, the postcard
/// under its four piece covers (the pieces earned so far uncovered, a new one fading in), the
/// floor's progress as the title, a line about the next piece, and the next-level and home
/// buttons. The fourth piece of a postcard completes it with today's date. Template
/// "ActivityTowerSettlementWindow"; children "img_FinishSprite", "img_ActivityCard", "txt_Title",
/// "txt_info", "obj_NewGame" with "txt_NewGame", "obj_Home" with "txt_Home", the button group
/// "buttomCanvans" and the covers "group_Piece0".."group_Piece3". Made once by the window
/// manager; main thread only.
class ActivityTowerSettleWindow : public TypedWindow<ActivityTowerSettleWindowOpening> {
public:
    static constexpr int kPieces = 4;
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kButtonsAt = 0.5f;

    engine::ComponentRef<engine::Image> img_FinishSprite;
    engine::ComponentRef<engine::Image> img_ActivityCard;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::ComponentRef<engine::Text> txt_info;
    engine::ComponentRef<engine::Text> txt_NewGame;
    engine::ComponentRef<engine::Text> txt_Home;
    std::array<engine::ComponentRef<engine::Group>, kPieces> groups;
    engine::ComponentRef<engine::Group> buttomCanvans;
    engine::NodeRef obj_NewGame;
    engine::NodeRef obj_Home;
    std::shared_ptr<ActivityTowerDataInfo> info;
    std::string congratuatInfo;
    std::string progressInfo;
    std::string hurryInfo;
    std::string pieceInfo;
    engine::Tween sequence;

    void AwakeWindow() override;
    void Open(const ActivityTowerSettleWindowOpening& opening) override;
    /// Closes; the home music plays again and the tower window underneath refreshes.
    void CloseWindow() override;

    /// The next-level button: closes, then the tower's next level.
    void ClickNewGame();
    /// The home button: back to the tower window.
    void ClickHome();

    /// The info line of an opening: the piece lines on a piece floor, else the floors to the
    /// next piece. Stateless apart from the texts.
    std::string InfoLine(const ActivityTowerSettleWindowOpening& opening) const;

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivityTowerSettleWindow* Get();

private:
    /// The four texts the result lines are made of, in the current language.
    void ReadTexts();
};

} // namespace VantyrGame::Games
