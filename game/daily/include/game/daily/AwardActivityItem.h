#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ActivityCFG.h"
#include "game/data/ActivityCardData.h"

#include <string>

namespace VantyrGame {

/// One finished postcard of the awards page's gallery: its picture, its name and the date it
/// was finished. Children "img_Sprite", "txt_Name", "txt_Time". The page owns the row's node
/// (the template row or a copy of it); main thread only.
class AwardActivityItem : public engine::Behaviour {
public:
    AwardActivityItem() = default;
    /// A copy binds its own children at its first `Init`, not the original's.
    AwardActivityItem(const AwardActivityItem& other) : engine::Behaviour(other) {}

    engine::ComponentRef<engine::Image> img_Sprite;
    engine::ComponentRef<engine::Text> txt_Name;
    engine::ComponentRef<engine::Text> txt_Time;
    /// The postcard shown since the last `Init`.
    int cardID = 0;

    /// Shows the postcard of table entry `info` and record `data` (read, not kept).
    void Init(const ActivityCardItemCFG& info, const ActivityCardData& data);

private:
    void Bind();
};

/// The completion date of a postcard (saved "yyyy/MM/dd") as the current language writes a
/// date; a value of another form is given back as it is (logged). Main thread.
std::string FinishDateText(const std::string& finishTime);

} // namespace VantyrGame
