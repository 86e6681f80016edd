#pragma once

#include "engine/platform/JavaInterop.h"

#include <cstdint>
#include <memory>

namespace VantyrGame {

/// Vibration through the game's native tool class "com.VantyrGame.AndroidTool.AndroidTool".
/// Created and owned by the game manager; main thread only. A pending second pulse ends
/// with the manager.
class ToolManager {
public:
    static constexpr const char* kJavaClass = "com.VantyrGame.AndroidTool.AndroidTool";

    /// Keeps the tool object of the class's static "getInstance"; without the class every
    /// vibration does nothing.
    void Init();
    /// One "VirBrator" call with the duration as a 64-bit integer.
    void Vibrate(std::int64_t milliseconds);
    /// One vibration of that length.
    void SuccessVibration(std::int64_t milliseconds);
    /// A vibration, a wait of `interval` milliseconds on real time that blocks nothing, and
    /// a second vibration.
    void FailureVibration(std::int64_t milliseconds, std::int64_t interval);

    engine::java::ObjectRef instance;

private:
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace VantyrGame
