#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Math.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger as seen in the current frame. Plain value.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A raw pointer happening, queued for the pointer dispatcher. Plain value.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    PointerEvent event;
};

/// The pointer and touch state of the frame. The frame loop feeds it from SDL mouse and touch
/// events (already mapped to canvas pixels), scripted input uses the same calls. Desktop pinch:
/// a mouse press made with Ctrl held (`setPinchModifier`) or with the right button becomes two
/// emulated fingers, one under the mouse and one mirrored about the press point; a press
/// with the middle button or with Shift held (`setPanModifier`) becomes one emulated finger
/// that follows the mouse, so a drag is a one-finger drag. A plain left press stays the mouse
/// pointer for listeners; once it has moved more than `kTapSlop` from its press it is a drag,
/// and a touch-only emulated finger (no pointer events of its own) follows it from the press
/// point, so whatever moves with one finger moves with it. Main thread.
class Input {
public:
    /// Finger ids of the emulated pinch.
    static constexpr int kPinchFingerA = 1000;
    static constexpr int kPinchFingerB = 1001;
    /// Finger id of the emulated one-finger drag.
    static constexpr int kPanFinger = 1002;
    /// How far (canvas px) a pointer may move from its press and still tap; further is a drag.
    static constexpr float kTapSlop = 15.0f;

    /// The process-wide input the frame loop feeds; behaviours read the frame's touches here.
    static Input& current();

    /// Starts a frame: ended touches leave the list, the rest become stationary, deltas reset.
    void beginFrame();

    /// A pointer went down. Touches use finger ids >= 0; the mouse uses kMousePointerId.
    void pointerDown(int id, Vec2 position, bool isTouch, PointerButton button = PointerButton::Left);
    /// A pointer moved (the mouse also moves while no button is down).
    void pointerMove(int id, Vec2 position);
    /// A pointer went up; for the mouse, `button` names which one.
    void pointerUp(int id, Vec2 position, PointerButton button = PointerButton::Left);
    /// Wheel steps this frame (positive = away from the user).
    void wheel(float steps) { wheel_ += steps; }
    /// Whether the pinch modifier (Ctrl) is held; read at the next mouse press.
    void setPinchModifier(bool held) { pinchModifier_ = held; }
    /// Whether the one-finger modifier (Shift) is held; read at the next mouse press.
    void setPanModifier(bool held) { panModifier_ = held; }

    /// Touches of this frame, including those that ended in it (the mouse is no touch).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch i in the order the fingers went down; i < touchCount().
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    /// Fingers currently down (without those lifted this frame).
    int fingersDown() const;
    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButtonDown(PointerButton button) const;
    float wheelSteps() const { return wheel_; }
    /// True while a mouse drag is emulating a pinch.
    bool pinchEmulated() const { return pinch_.active && !pinch_.oneFinger; }

    /// Hands over the pointer happenings queued since the last call, oldest first.
    std::vector<PointerInput> takeEvents();

private:
    Touch* findTouch(int fingerId);
    // `dispatch` false: the finger is in the frame's touch list only, with no pointer events.
    void touchDown(int fingerId, Vec2 position, bool dispatch = true);
    void touchMove(int fingerId, Vec2 position, bool dispatch = true);
    void touchUp(int fingerId, Vec2 position, bool dispatch = true);
    void queue(PointerInput::Kind kind, int id, Vec2 position, int touchCount, PointerButton button);

    struct PointerState {
        int id = 0;
        Vec2 press;
        Vec2 last;
        PointerButton button = PointerButton::Left;
        int mostTouches = 0;
    };
    PointerState* findPointer(int id);

    // The mouse gesture that stands in for fingers: a pinch, or one finger.
    struct Pinch {
        bool active = false;
        bool oneFinger = false;
        Vec2 anchor;
        PointerButton button = PointerButton::Left;
    };

    std::vector<Touch> touches_;
    std::vector<PointerState> pointers_;
    std::vector<PointerInput> events_;
    Pinch pinch_;
    // A plain left press that moved past the tap slop: its touch-only finger is down.
    bool mouseDragging_ = false;
    Vec2 mousePosition_;
    bool mouseButtons_[3] = {false, false, false};
    bool pinchModifier_ = false;
    bool panModifier_ = false;
    float wheel_ = 0.0f;
};

} // namespace engine
