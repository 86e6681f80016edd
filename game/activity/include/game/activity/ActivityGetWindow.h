#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/FireworksEffect.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <string_view>

namespace VantyrGame::Games {

/// What the postcard won window is opened with, in the order of its four opening elements.
struct ActivityGetWindowOpening {
    /// The completed postcard's picture (its sprite key).
    std::string picture;
    /// Undo uses the postcard awarded.
    int undoCount = 0;
    /// Help uses the postcard awarded.
    int helpCount = 0;
    /// The postcard's id, for the show event.
    int cardID = 0;

    /// The array form [picture (std::string), undoCount (int), helpCount (int), cardID (int)].
    static ActivityGetWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The postcard won window, shown when a postcard is completed: its picture, the tools it
/// awarded ("X" and the count of each) and the collect button, over fireworks. The prize panel
/// springs in at 0.25 s, the collect button fades in at 1 s and takes taps once the tween is
/// over. The tools themselves are granted by the postcard window before it opens this one.
/// Template "ActivityGetWindow"; children "txt_title", the prize panel "group_Ani" with
/// "image_Source", "txt_GetUnDoCount", "txt_GetHelpCount" and "txt_GiftDes", the collect group
/// "group_Collect" with "txt_Collect", and the "fireworks" effect. Made once by the window
/// manager; main thread only.
class ActivityGetWindow : public TypedWindow<ActivityGetWindowOpening> {
public:
    static constexpr float kPanelAt = 0.25f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kCollectAt = 1.0f;
    static constexpr float kCollectSeconds = 0.25f;

    engine::ComponentRef<engine::Text> txt_title;
    engine::ComponentRef<engine::Group> group_Ani;
    engine::ComponentRef<engine::Image> image_Source;
    engine::ComponentRef<engine::Text> txt_GetUnDoCount;
    engine::ComponentRef<engine::Text> txt_GetHelpCount;
    engine::ComponentRef<engine::Text> txt_GiftDes;
    engine::ComponentRef<engine::Group> group_Collect;
    engine::ComponentRef<engine::Text> txt_Collect;
    engine::ComponentRef<FireworksEffect> fireworks;
    engine::Tween seq;

    void AwakeWindow() override;
    void Open(const ActivityGetWindowOpening& opening) override;

    /// The collect button: closes the window.
    void ClickCollect();

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivityGetWindow* Get();
};

} // namespace VantyrGame::Games
