/*
 * Forwards vibration requests to a Java singleton that `Init` must fetch first; while there is no
 * instance, requests do nothing.
 */
#include "game/core/ToolManager.h"

#include "engine/time/Tasks.h"

namespace VantyrGame {

void ToolManager::Init() {
    engine::java::JavaClass jc(kJavaClass);
    auto object = jc.callStatic("getInstance");
    instance = object ? engine::java::as<engine::java::ObjectRef>(*object).value_or(nullptr) : nullptr;
}

void ToolManager::VirBrator(std::int64_t milliseconds) {
    if (instance) {
        engine::java::call(instance, "VirBrator", {milliseconds});
    }
}

void ToolManager::SucVirBrator(std::int64_t milliseconds) {
    VirBrator(milliseconds);
}

void ToolManager::FailVirBrator(std::int64_t milliseconds, std::int64_t interval) {
    VirBrator(milliseconds);
    // The second pulse comes `interval` milliseconds later (250 becomes 0.25 s); `lifetime_` goes
    // along because the lambda holds a raw `this`.
    engine::Tasks::delay(
        static_cast<double>(interval) / 1000.0, [this, milliseconds] { VirBrator(milliseconds); },
        std::weak_ptr<const void>(lifetime_), engine::TimeBase::Unscaled);
}

} // namespace VantyrGame
