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
///
/// The drag life cycle goes to the first node from the hit node upward whose enabled listener
/// takes drags (`PointerListener::takesDrags`): potential drag at the press, drag begin at the
/// first move at least kDragThreshold from the press point, drag moves from then on and drag
/// end at the release. When that node is not the press target, the drag takes the pointer
/// over: at drag begin the press target gets its release, and no drag, click or second release
/// of that pointer afterwards, so swiping across a button of a paged view does not press it.
class PointerDispatcher {
public:
    /// How far (canvas pixels, straight line) a pointer moves from its press point before a
    /// drag begins; below it a wobbly tap stays a tap.
    static constexpr float kDragThreshold = 10.0f;

    /// Drains `input`'s queue against the scene; the frame loop calls it once per frame.
    void dispatch(Input& input, const Scene& scene);
    /// Delivers one happening (scripted tests may call it directly).
    void deliver(const PointerInput& happening, const Scene& scene);

    /// The listener target a press at that point would reach, or nullptr.
    static Node* targetAt(const Scene& scene, Vec2 point);
    /// The node a press at that point would send the drag life cycle to, or nullptr.
    static Node* dragTargetAt(const Scene& scene, Vec2 point);

private:
    struct Pressed {
        int pointerId = 0;
        /// The press target; none once a drag on another node took the pointer over.
        NodeRef target;
        NodeRef dragTarget;
        bool dragging = false;
    };
    Pressed* findPressed(int pointerId);

    std::vector<Pressed> pressed_;
};

} // namespace engine
