/*
 * Turns mouse and finger calls into two outputs: a per-frame touch list that is polled, and a
 * queue of pointer happenings that takeEvents hands over. Real fingers and emulated ones share
 * touchDown, touchMove and touchUp, which update the list and, when dispatching, pass through
 * queue. A plain left press queues under the mouse id and adds a list-only finger once it becomes
 * a drag. beginFrame has to run before a frame's input is fed, since it drops ended touches and
 * clears deltas and wheel steps; queued happenings survive it.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

// The enum value indexes mouseButtons_, so PointerButton must keep its three values at 0 to 2.
int buttonIndex(PointerButton button) {
    return static_cast<int>(button);
}

} // namespace

Input& Input::current() {
    static Input input;
    return input;
}

void Input::beginFrame() {
    // Erasing comes first: the loop below overwrites each phase, so an ended touch still listed
    // then would come back as a stationary one.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    wheel_ = 0.0f;
}

void Input::pointerDown(int id, Vec2 position, bool isTouch, PointerButton button) {
    if (isTouch) {
        touchDown(id, position);
        return;
    }
    mousePosition_ = position;
    mouseButtons_[buttonIndex(button)] = true;
    if (pinch_.active || findPointer(kMousePointerId) != nullptr) {
        return; // one mouse gesture at a time; further buttons join it silently
    }
    // Tested before the pinch, so with both modifiers held the press becomes one finger. The
    // choice is stored in pinch_, so letting go of the key mid-gesture changes nothing.
    if (panModifier_ || button == PointerButton::Middle) {
        pinch_ = {true, true, position, button};
        touchDown(kPanFinger, position);
        return;
    }
    if (pinchModifier_ || button == PointerButton::Right) {
        pinch_ = {true, false, position, button};
        touchDown(kPinchFingerA, position);
        touchDown(kPinchFingerB, position);
        return;
    }
    // The state goes in before queue runs, which looks it up for the press point and the delta.
    pointers_.push_back({kMousePointerId, position, position, button});
    queue(PointerInput::Kind::Down, kMousePointerId, position, 0, button);
}

void Input::pointerMove(int id, Vec2 position) {
    if (id != kMousePointerId) {
        touchMove(id, position);
        return;
    }
    mousePosition_ = position;
    if (pinch_.active && pinch_.oneFinger) {
        touchMove(kPanFinger, position);
        return;
    }
    if (pinch_.active) {
        // The second finger mirrors the mouse about the press point, so the fingers' distance
        // is twice the mouse's distance from where it went down.
        touchMove(kPinchFingerA, position);
        touchMove(kPinchFingerB, pinch_.anchor * 2.0f - position);
        return;
    }
    // A move to the same position queues nothing.
    if (PointerState* state = findPointer(kMousePointerId); state && !(state->last == position)) {
        const Vec2 press = state->press;
        const bool left = state->button == PointerButton::Left;
        queue(PointerInput::Kind::Move, kMousePointerId, position, 0, state->button);
        // The distance is measured from the press, not the last move. Pressed at (100,100), a move
        // to (115,100) is exactly 15 and starts no drag; (116,100) does. The finger is then put
        // down at the press point and moved at once, so its first frame shows Began with a delta
        // of (16,0).
        if (left && !mouseDragging_ && (position - press).length() > kTapSlop) {
            mouseDragging_ = true;
            touchDown(kPanFinger, press, false);
        }
        if (mouseDragging_) {
            touchMove(kPanFinger, position, false);
        }
    }
}

void Input::pointerUp(int id, Vec2 position, PointerButton button) {
    if (id != kMousePointerId) {
        touchUp(id, position);
        return;
    }
    mousePosition_ = position;
    mouseButtons_[buttonIndex(button)] = false;
    if (pinch_.active && pinch_.oneFinger) {
        // Buttons that joined the gesture later do not end it; the one that started it does.
        if (button == pinch_.button) {
            touchUp(kPanFinger, position);
            pinch_.active = false;
        }
        return;
    }
    if (pinch_.active) {
        if (button == pinch_.button) {
            touchUp(kPinchFingerA, position);
            touchUp(kPinchFingerB, pinch_.anchor * 2.0f - position);
            pinch_.active = false;
        }
        return;
    }
    PointerState* state = findPointer(kMousePointerId);
    if (state == nullptr || state->button != button) {
        return;
    }
    // The list-only finger is lifted without an event; the mouse's own Up below is the one
    // listeners get.
    if (mouseDragging_) {
        mouseDragging_ = false;
        touchUp(kPanFinger, position, false);
    }
    queue(PointerInput::Kind::Up, kMousePointerId, position, 0, button);
}

int Input::fingersDown() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                          [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
}

bool Input::mouseButtonDown(PointerButton button) const {
    return mouseButtons_[buttonIndex(button)];
}

std::vector<PointerInput> Input::takeEvents() {
    std::vector<PointerInput> taken;
    taken.swap(events_);
    return taken;
}

// Skips ended touches, so a finger lifted and pressed again within one frame gets a second entry
// with the same id. The pointer returned is valid until touches_ next changes size.
Touch* Input::findTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended) {
            return &touch;
        }
    }
    return nullptr;
}

void Input::touchDown(int fingerId, Vec2 position, bool dispatch) {
    if (findTouch(fingerId) != nullptr) {
        touchMove(fingerId, position, dispatch); // a repeated down without an up: treat as a move
        return;
    }
    touches_.push_back({fingerId, position, {}, TouchPhase::Began});
    if (!dispatch) {
        return;
    }
    pointers_.push_back({fingerId, position, position, PointerButton::Left});
    // Counted after the push, so the new finger is included. With two fingers down both states
    // hold 2, and the last one lifted still reports mostTouches 2 although its touchCount is 1.
    const int count = fingersDown();
    // Every finger already down is now part of a gesture of this many fingers.
    for (PointerState& pointer : pointers_) {
        if (pointer.id != kMousePointerId) {
            pointer.mostTouches = std::max(pointer.mostTouches, count);
        }
    }
    queue(PointerInput::Kind::Down, fingerId, position, count, PointerButton::Left);
}

void Input::touchMove(int fingerId, Vec2 position, bool dispatch) {
    Touch* touch = findTouch(fingerId);
    if (touch == nullptr || touch->position == position) {
        return;
    }
    // Deltas add up over the frame: x going 10, 14, 11 gives 4 - 3 = 1.
    touch->deltaPosition = touch->deltaPosition + (position - touch->position);
    touch->position = position;
    // Began is kept for the rest of the frame, so code polling touches does not miss the start of
    // one that moves at once.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
    if (dispatch) {
        queue(PointerInput::Kind::Move, fingerId, position, fingersDown(), PointerButton::Left);
    }
}

void Input::touchUp(int fingerId, Vec2 position, bool dispatch) {
    Touch* touch = findTouch(fingerId);
    if (touch == nullptr) {
        return;
    }
    const int count = fingersDown(); // the lifted finger still counts in its own release
    touch->deltaPosition = touch->deltaPosition + (position - touch->position);
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    if (dispatch) {
        queue(PointerInput::Kind::Up, fingerId, position, count, PointerButton::Left);
    }
}

Input::PointerState* Input::findPointer(int id) {
    for (PointerState& state : pointers_) {
        if (state.id == id) {
            return &state;
        }
    }
    return nullptr;
}

// Builds the event from the pointer's stored state. Without a state, the press point falls back to
// the position and the delta to zero.
void Input::queue(PointerInput::Kind kind, int id, Vec2 position, int touchCount, PointerButton button) {
    PointerState* state = findPointer(id);
    PointerInput happening;
    happening.kind = kind;
    happening.event.pointerId = id;
    happening.event.position = position;
    happening.event.pressPosition = state ? state->press : position;
    happening.event.delta = state ? position - state->last : Vec2{};
    happening.event.touchCount = touchCount;
    happening.event.mostTouches = state ? std::max(state->mostTouches, touchCount) : touchCount;
    happening.event.button = button;
    events_.push_back(happening);
    // Updated after the delta was taken from the old value, ready for the next event.
    if (state != nullptr) {
        state->last = position;
    }
    // The release ends the pointer's state, after the event has copied what it needs. This
    // invalidates pointers from findPointer, so callers must not use theirs after queueing an Up.
    if (kind == PointerInput::Kind::Up) {
        std::erase_if(pointers_, [id](const PointerState& s) { return s.id == id; });
    }
}

} // namespace engine
