#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <string_view>

namespace VantyrGame {

/// What the trophy window is opened with, in the order of its opening array.
struct DailyChallangeGetTrophyWindowOpening {
    /// Sprite key of the earned trophy.
    std::string picture;
    int year = 0;
    int mouth = 0;

    /// The array form [picture (std::string), year (int), month (int)].
    static DailyChallangeGetTrophyWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The trophy of a month whose days are all finished, shown once when its last day is
/// collected; a tap anywhere collects it. Template "DailyChallangeGetTrophyWindow" (children
/// "img_Trophy", "obj_Click", "txt_Title", "txt_txt_ChallangeFinished", "txt_Collect"). Made
/// once by the window manager; main thread only.
class DailyChallangeGetTrophyWindow : public TypedWindow<DailyChallangeGetTrophyWindowOpening> {
public:
    engine::ComponentRef<engine::Image> img_Trophy;
    engine::NodeRef obj_Click;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::ComponentRef<engine::Text> txt_txt_ChallangeFinished;
    engine::ComponentRef<engine::Text> txt_Collect;

    void AwakeWindow() override;
    void Open(const DailyChallangeGetTrophyWindowOpening& opening) override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static DailyChallangeGetTrophyWindow* Get();
};

} // namespace VantyrGame
