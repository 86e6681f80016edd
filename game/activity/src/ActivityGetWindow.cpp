/*
 * Presents the reward for a completed postcard: its picture, the undo and help counts, and a
 * button to collect them. Each opening puts the panel and the button back to hidden, then a single
 * tween sequence brings in the panel and, later, the button, which takes taps only when the whole
 * sequence has ended. The counts are only displayed here and collecting merely closes the window,
 * so the caller has to add the tools to the player's stock itself.
 */
#include "game/activity/ActivityGetWindow.h"

#include "ActivityIds.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

ActivityGetWindowOpening ActivityGetWindowOpening::FromArray(const ObjectArray& par,
                                                             std::string_view window) {
    ActivityGetWindowOpening opening;
    // The chain order is the array's layout: picture, undo count, help count, card id. A caller
    // that builds the array has to keep the same order.
    OpeningReader(par, window)
        .Read(opening.picture)
        .Read(opening.undoCount)
        .Read(opening.helpCount)
        .Read(opening.cardID);
    return opening;
}

ActivityGetWindow* ActivityGetWindow::Get() {
    static engine::ComponentRef<ActivityGetWindow> cached;
    return FindOrCreateWindow(cached, Path::activityGetWindow);
}

void ActivityGetWindow::AwakeWindow() {
    engine::Node& root = node();
    txt_title.reset(&engine::bindChild<engine::Text>(root, "txt_title"));
    group_Ani.reset(&engine::bindChild<engine::Group>(root, "group_Ani"));
    image_Source.reset(&engine::bindChild<engine::Image>(root, "image_Source"));
    txt_GetUnDoCount.reset(&engine::bindChild<engine::Text>(root, "txt_GetUnDoCount"));
    txt_GetHelpCount.reset(&engine::bindChild<engine::Text>(root, "txt_GetHelpCount"));
    txt_GiftDes.reset(&engine::bindChild<engine::Text>(root, "txt_GiftDes"));
    group_Collect.reset(&engine::bindChild<engine::Group>(root, "group_Collect"));
    txt_Collect.reset(&engine::bindChild<engine::Text>(root, "txt_Collect"));
    fireworks.reset(&engine::bindChild<FireworksEffect>(root, "fireworks"));

    txt_title->setText(Texts().Get(TextIds::PostcardComplete));
    txt_Collect->setText(Texts().Get(TextIds::Collect));
    txt_GiftDes->setText(Texts().Get(TextIds::PostcardRewards));
    OnClick(group_Collect->node(),
            [this](const engine::PointerEvent&, const ObjectArray&) { ClickCollect(); });
}

void ActivityGetWindow::Open(const ActivityGetWindowOpening& opening) {
    ShowWindow();
    image_Source->setSpriteKey(opening.picture);
    txt_GetUnDoCount->setText("X" + std::to_string(opening.undoCount));
    txt_GetHelpCount->setText("X" + std::to_string(opening.helpCount));
    // The window is reused, and its last run left this button visible and tappable, so both states
    // are reset before the new sequence starts.
    group_Collect->setAlpha(0.0f);
    group_Collect->setInteractable(false);
    group_Collect->setBlocksRaycasts(false);
    group_Ani->setAlpha(0.0f);
    group_Ani->node().setLocalScale({0.0f, 0.0f});
    fireworks->PlayEffect();

    // A sequence left from an earlier opening would keep writing the same scale and alpha as the
    // new one.
    seq.kill();
    engine::Sequence show;
    show.insert(
        kPanelAt,
        engine::scaleTo(group_Ani->node(), {1.0f, 1.0f}, kPanelSeconds).setEase(engine::Ease::OutBack));
    show.insert(kPanelAt, engine::fadeTo(*group_Ani, 1.0f, kPanelSeconds));
    show.insertCallback(kPanelAt, [] { Sounds().Play(SoundIds::Reward); });
    show.insert(kCollectAt, engine::fadeTo(*group_Collect, 1.0f, kCollectSeconds));
    // The completion callback holds a checked reference to the group instead of the window, so it
    // does nothing once the group is gone.
    const engine::ComponentRef<engine::Group> collect = group_Collect;
    show.onComplete([collect] {
        if (collect) {
            collect->setInteractable(true);
            collect->setBlocksRaycasts(true);
        }
    });
    show.setOwner(node().lifetimeToken());
    seq = show;
    seq.play();

    Analytics().ShowEvent("card", "window", "show", {{{"postcard", opening.cardID}}});
}

void ActivityGetWindow::ClickCollect() {
    CloseWindow();
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("card", "content", "collect");
}

} // namespace VantyrGame::Games
