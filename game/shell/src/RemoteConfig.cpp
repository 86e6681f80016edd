#include "game/shell/RemoteConfig.h"

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "game/core/ExtensionTool.h"

#include <nlohmann/json.hpp>

namespace VantyrGame {

std::string BuildTypeName(BuildType type) {
    return type == BuildType::Debug ? "Debug" : "Release";
}

RemoteSwitches ParseRemoteConfig(std::string_view body, BuildType buildType) {
    using TesselTool::Utils::ExtensionTool;
    std::string error;
    const nlohmann::json document = engine::parseJsonText(body, "DifferenceConfig.json", &error);
    if (document.is_discarded()) {
        engine::log::warning("convert error: " + error);
        return {};
    }
    // DicToDic gives null for a missing or non-object section, and DicToBool reads null as
    // "no dictionary" (warning, default): every switch then stays off.
    const nlohmann::json section = ExtensionTool::DicToDic(document, BuildTypeName(buildType));
    RemoteSwitches switches;
    switches.isShowDebugLogCanvans = ExtensionTool::DicToBool(section, "isShowDebugLogCanvans", false);
    switches.isShowCheat = ExtensionTool::DicToBool(section, "isShowCheat", false);
    switches.isEnableDebug = ExtensionTool::DicToBool(section, "isEnableDebug", false);
    return switches;
}

} // namespace VantyrGame
