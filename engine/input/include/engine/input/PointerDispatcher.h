#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Scene;

/// Delivers queued pointer happenings to listeners, as a UI event system does: a press goes to
/// the first node from the hit node upward that has an enabled PointerListener (inside no
/// non-interactable group); that node then gets the pointer's drags and its release, and a click
/// when the release lands on a node whose listener target is the same. A listener's exception
/// is logged as an error with its text and dispatching goes on. Main thread.
class PointerDispatcher {
public:
    /// Drains `input`'s queue against the scene; the frame loop calls it once per frame.
    void dispatch(Input& input, const Scene& scene);
    /// Delivers one happening (scripted tests may call it directly).
    void deliver(const PointerInput& happening, const Scene& scene);

    /// The listener target a press at that point would reach, or nullptr.
    static Node* targetAt(const Scene& scene, Vec2 point);

private:
    struct Pressed {
        int pointerId = 0;
        NodeRef target;
    };
    Pressed* findPressed(int pointerId);

    std::vector<Pressed> pressed_;
};

} // namespace engine
