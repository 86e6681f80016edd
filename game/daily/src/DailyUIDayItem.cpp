/*
 * Runs one cell of the month grid. Init binds the nodes, then one Flash overload writes the day's
 * number, fill and turns, and the other switches the look. A tap goes through ManualClickDayItem
 * to the callback given to Init and changes nothing here; the owner answers by calling Flash again
 * with a new state.
 */
#include "game/daily/DailyUIDayItem.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/ui/SoundService.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace VantyrGame {

namespace {
constexpr int TapSound = 3;

// Walks depth first and appends to out without clearing it, so callers empty their list before
// calling. The root itself is not tested.
template <class T>
void CollectNamed(engine::Node& root, std::string_view name, std::vector<engine::ComponentRef<T>>& out) {
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            if (T* component = child->get<T>()) {
                out.emplace_back(component);
            }
        }
        CollectNamed(*child, name, out);
    }
}
} // namespace

void DailyUIDayItem::Init(int numIndex, std::function<void(int)> _onClick) {
    index = numIndex;
    onClick = std::move(_onClick);
    engine::Node& self = node();
    selectObjt.clear();
    // A look's position in selectObjt must equal its state's number, because FlashSelectState
    // compares the two.
    for (int state = 0; state < SelectStateCount; ++state) {
        selectObjt.emplace_back(&engine::bindChild<engine::Node>(self, "obj_State" + std::to_string(state)));
    }
    selectText.clear();
    selectProgress.clear();
    CollectNamed(self, "txt_Day", selectText);
    CollectNamed(self, "img_Progress", selectProgress);
    selectTurns.clear();
    CollectNamed(self, "txt_Turns", selectTurns);
    obj_OnClick = &engine::bindChild<engine::Node>(self, "obj_OnClick");
    OnClick(*obj_OnClick, [this](const engine::PointerEvent&, const ObjectArray&) {
        // Blank cells have no tap area; a locked day answers nothing, not even a sound.
        if (selectState != SelectState::UnSlelect_Limt) {
            Sounds().Play(TapSound);
        }
        ManualClickDayItem();
    });
}

void DailyUIDayItem::Flash(int _day, float _progress) {
    day = _day;
    progress = _progress;
    // Day 0 marks a blank cell and gets an empty text instead of "0".
    const std::string number = day > 0 ? std::to_string(day) : std::string();
    for (const auto& text : selectText) {
        if (text) {
            text->setText(number);
        }
    }
    for (const auto& fill : selectProgress) {
        if (fill) {
            fill->setFillAmount(progress);
        }
    }
    // The turns won of the day's three, as the home page's daily card counts them.
    constexpr int TurnsPerDay = 3;
    // Rounded rather than cut: 0.66 * 3 = 1.98 gives 2, where truncation would give 1. The clamp
    // keeps the count within 0 to 3.
    const long turns = std::lround(std::clamp(progress, 0.0f, 1.0f) * TurnsPerDay);
    for (const auto& text : selectTurns) {
        if (text) {
            text->setText(std::to_string(turns) + "/" + std::to_string(TurnsPerDay));
        }
    }
}

void DailyUIDayItem::Flash(SelectState state) {
    selectState = state;
    FlashSelectState();
}

void DailyUIDayItem::FlashSelectState() {
    for (std::size_t i = 0; i < selectObjt.size(); ++i) {
        if (engine::Node* look = selectObjt[i].get()) {
            look->setActive(static_cast<int>(i) == static_cast<int>(selectState));
        }
    }
    if (engine::Node* button = obj_OnClick.get()) {
        button->setActive(selectState != SelectState::None);
    }
}

// Uses the first look whichever one is active, and the cell's own position when there is none.
engine::Vec3 DailyUIDayItem::GetIconPos() const {
    const engine::Node* first = selectObjt.empty() ? nullptr : selectObjt.front().get();
    return first != nullptr ? first->worldPosition() : node().worldPosition();
}

void DailyUIDayItem::ManualClickDayItem() {
    if (onClick) {
        onClick(index);
    }
}

void DailyUIDayItem::OnScale() {
    engine::Node& self = node();
    // Stops a pop still running, so that two tweens don't write the same scale; the new one ends
    // at 1.0 again.
    pop_.kill();
    engine::Sequence pop;
    pop.append(engine::scaleTo(self, {1.3f, 1.3f}, 0.2f));
    pop.append(engine::scaleTo(self, {1.0f, 1.0f}, 0.1f));
    pop.setOwner(self.lifetimeToken());
    pop_ = pop;
    pop_.play();
}

} // namespace VantyrGame
