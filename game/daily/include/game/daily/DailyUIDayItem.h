#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UICLickHelper.h"
#include "game/daily/DailyCalendar.h"

#include <functional>
#include <vector>

namespace VantyrGame {

/// One day cell of the calendar: eight looks, one per `SelectState` (children "obj_State0" to
/// "obj_State7", each shown alone), the day number in every "txt_Day" below them, the
/// progress in the fill of every "img_Progress", and the tap area "obj_OnClick". Lives on its
/// cell node; copies of the first cell bind their own children in `Init`. Main thread only.
class DailyUIDayItem : public UICLickHelper {
public:
    SelectState selectState = SelectState::None;
    std::vector<engine::NodeRef> selectObjt;
    std::vector<engine::ComponentRef<engine::Text>> selectText;
    std::vector<engine::ComponentRef<engine::Image>> selectProgress;
    /// The "1/3", "2/3" of the looks of a day partly played (children "txt_Turns").
    std::vector<engine::ComponentRef<engine::Text>> selectTurns;
    engine::NodeRef obj_OnClick;
    int index = 0;
    int day = 0;
    float progress = 0.0f;
    std::function<void(int)> onClick;

    DailyUIDayItem() = default;
    /// A copy binds nothing and hears nothing until its own `Init`.
    DailyUIDayItem(const DailyUIDayItem& other) : UICLickHelper(other) {}

    /// Binds the cell's children and calls `_onClick(numIndex)` on a tap.
    void Init(int numIndex, std::function<void(int)> _onClick);
    /// The day of month (0 for a blank cell) and its progress 0 to 1.
    void Flash(int _day, float _progress);
    /// Sets the state and redraws.
    void Flash(SelectState state);
    /// Shows the state's look alone; the tap area only for a day.
    void FlashSelectState();
    /// World position where a medal lands: the first look's.
    engine::Vec3 GetIconPos() const;
    /// Fires the callback as a tap would, without the sound.
    void ManualClickDayItem();
    /// The pop of a finished cell when its month completes: 1.3 in 0.2 s, back to 1 in 0.1 s.
    void OnScale();

private:
    engine::Tween pop_;
};

} // namespace VantyrGame
