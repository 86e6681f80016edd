/*
 * Marks one page as selected or not by switching between two child nodes, which SetState always
 * sets to opposite states.
 */
#include "game/activity/ActivityPageItemPoint.h"

#include "engine/scene/Bind.h"

namespace VantyrGame::Games {

void ActivityPageItemPoint::awake() {
    obj_Selct = &engine::bindChild<engine::Node>(node(), "obj_Selct");
    obj_UnSelct = &engine::bindChild<engine::Node>(node(), "obj_UnSelct");
}

// Points the references at the clone's own children, so SetState does not switch the original's.
void ActivityPageItemPoint::onCloned(const engine::CloneMap& map) {
    obj_Selct = map.map(obj_Selct.get());
    obj_UnSelct = map.map(obj_UnSelct.get());
}

void ActivityPageItemPoint::SetState(bool isSelect) {
    if (obj_Selct) {
        obj_Selct->setActive(isSelect);
    }
    if (obj_UnSelct) {
        obj_UnSelct->setActive(!isSelect);
    }
}

} // namespace VantyrGame::Games
