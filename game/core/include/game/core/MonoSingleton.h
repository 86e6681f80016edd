#pragma once

#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <typeinfo>

namespace VantyrGame {

/// Base of the scene-wide service behaviours; T is the derived class itself. The first object
/// of T registers itself when it wakes; a second one only logs. Main thread only.
template <class T> class MonoSingleton : public engine::Behaviour {
public:
    /// The registered object, or nullptr; never creates anything.
    static T* Instance() { return instance.get(); }

protected:
    /// The registration step; a derived class with its own awake calls this from it.
    void awake() override {
        if (instance.get() != nullptr) {
            engine::log::error("Get a second instance of this class" +
                               engine::qualifiedTypeName(typeid(*this)));
            return;
        }
        instance.reset(static_cast<T*>(this));
    }

    /// Clears the registration when the registered object goes; a destroyed duplicate leaves it.
    /// A derived class with its own onDestroy calls this from it.
    void onDestroy() override {
        if (instance.get() == static_cast<T*>(this)) {
            instance.reset();
        }
    }

private:
    // A handle, so the registration also reads none once the registered node is gone.
    static inline engine::ComponentRef<T> instance;
};

} // namespace VantyrGame
