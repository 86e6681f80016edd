/*
 * Keeps the player's current activity in a function-local static, read on first use and again on
 * Reload, and derives the application context from it on each request.
 */
#include "game/sdk/AndroidManager.h"

namespace OrbelSDK {
namespace {

engine::java::ObjectRef readActivity() {
    engine::java::JavaClass player(engine::java::kPlayerClass);
    auto field = player.getStatic("currentActivity");
    return field ? engine::java::as<engine::java::ObjectRef>(*field).value_or(nullptr) : nullptr;
}

} // namespace

// A null activity is kept too, so if the first read comes before one exists, only Reload can
// change that.
engine::java::ObjectRef& AndroidManager::currentlyActivity() {
    static engine::java::ObjectRef activity = readActivity();
    return activity;
}

const engine::java::ObjectRef& AndroidManager::GetCurrentlyActivity() {
    return currentlyActivity();
}

engine::java::ObjectRef AndroidManager::GetContext() {
    const auto& activity = currentlyActivity();
    if (!activity) {
        return nullptr;
    }
    auto context = engine::java::call(activity, "getApplicationContext");
    return context ? engine::java::as<engine::java::ObjectRef>(*context).value_or(nullptr) : nullptr;
}

void AndroidManager::Reload() {
    currentlyActivity() = readActivity();
}

} // namespace OrbelSDK
