#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component with a life: the scene calls awake (once, when its node is first active),
/// onEnable/onDisable (when node activity or `enabled` change), start (before its first update),
/// update(dt) every frame while active and enabled, and onDestroy. An exception escaping any of
/// these is logged as an error with its text and the frame goes on. Main thread only.
class Behaviour : public Component {
public:
    Behaviour() = default;
    /// Copies the settings; the copy starts its own life (awake, start) once attached.
    Behaviour(const Behaviour& other) : Component(other) {}

    /// True when enabled and the node is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    virtual void awake() {}
    virtual void start() {}
    /// `dt` is the frame's scaled time in seconds.
    virtual void update(float dt) { (void)dt; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Scene;
    void enabledChanged() override;

    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
};

} // namespace engine
