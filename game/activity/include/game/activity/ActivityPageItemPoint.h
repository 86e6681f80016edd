#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace VantyrGame::Games {

/// One page dot of the postcard window. Children "obj_Selct" (the current page's look) and
/// "obj_UnSelct". Owned by its node (dots are copies of the template's dot); main thread.
class ActivityPageItemPoint : public engine::Behaviour {
public:
    engine::NodeRef obj_Selct;
    engine::NodeRef obj_UnSelct;

    /// Shows the selected look exactly when `isSelect`, the other one exactly when not.
    void SetState(bool isSelect);
    bool Selected() const { return obj_Selct && obj_Selct->activeSelf(); }

protected:
    void awake() override;
    void onCloned(const engine::CloneMap& map) override;
};

} // namespace VantyrGame::Games
