/*
 * Fetches one Java tool object and sends it vibration calls, which are skipped while no object is
 * held, so `Init` has to come first.
 */
#include "game/core/ToolManager.h"

#include "engine/time/Tasks.h"

namespace VantyrGame {

void ToolManager::Init() {
    engine::java::JavaClass jc(kJavaClass);
    auto object = jc.callStatic("getInstance");
    instance = object ? engine::java::as<engine::java::ObjectRef>(*object).value_or(nullptr) : nullptr;
}

void ToolManager::Vibrate(std::int64_t milliseconds) {
    if (instance) {
        engine::java::call(instance, "VirBrator", {milliseconds});
    }
}

void ToolManager::SuccessVibration(std::int64_t milliseconds) {
    Vibrate(milliseconds);
}

void ToolManager::FailureVibration(std::int64_t milliseconds, std::int64_t interval) {
    Vibrate(milliseconds);
    // The callback captures a raw `this`; the weak handle to `lifetime_` ties it to the manager's
    // life. Milliseconds become seconds: 250 gives 0.25.
    engine::Tasks::delay(
        static_cast<double>(interval) / 1000.0, [this, milliseconds] { Vibrate(milliseconds); },
        std::weak_ptr<const void>(lifetime_), engine::TimeBase::Unscaled);
}

} // namespace VantyrGame
