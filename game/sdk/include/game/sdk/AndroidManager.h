#pragma once

#include "engine/platform/JavaInterop.h"

namespace OrbelSDK {

/// Hands the current activity and application context to every bridge of the plug-in.
/// The activity is read once, on first use, from the engine's player class. Main thread only.
class AndroidManager {
public:
    /// The current activity; a null reference when there is no player class.
    static const engine::java::ObjectRef& GetCurrentlyActivity();
    /// "getApplicationContext" of the activity; a null reference when it cannot be had.
    static engine::java::ObjectRef GetContext();
    /// Reads the activity again, for a platform whose player class was (re)registered.
    static void Reload();

private:
    static engine::java::ObjectRef& currentlyActivity();
};

} // namespace OrbelSDK
