/*
 * Reads the app's version name and code through static Java calls, made afresh each time with the
 * current context, which may be null; a missing or wrongly typed answer becomes nullopt.
 */
#include "game/sdk/CommonUtils.h"

#include "engine/platform/JavaInterop.h"
#include "game/sdk/AndroidManager.h"

namespace OrbelSDK {

std::optional<std::string> CommonUtils::GetVerName() {
    auto answer =
        engine::java::JavaClass(kJavaClass).callStatic("getVerName", {AndroidManager::GetContext()});
    return answer ? engine::java::as<std::string>(*answer) : std::nullopt;
}

std::optional<std::int32_t> CommonUtils::GetVerCode() {
    auto answer =
        engine::java::JavaClass(kJavaClass).callStatic("getVersionCode", {AndroidManager::GetContext()});
    return answer ? engine::java::as<std::int32_t>(*answer) : std::nullopt;
}

} // namespace OrbelSDK
