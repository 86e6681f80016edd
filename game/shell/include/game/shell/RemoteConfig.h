#pragma once

#include <string>
#include <string_view>

namespace VantyrGame {

/// The build type; its name picks the section of the remote configuration document.
enum class BuildType { Debug = 0, Release = 1 };
/// "Debug" or "Release".
std::string BuildTypeName(BuildType type);

/// The three developer switches of the remote configuration document.
struct RemoteSwitches {
    bool isShowDebugLogCanvans = false;
    bool isShowCheat = false;
    bool isEnableDebug = false;

    bool operator==(const RemoteSwitches&) const = default;
};

/// Reads the switches of the build type's section from the document's text. A switch is on
/// only when its text form is "1", "true" or "True"; anything missing or malformed leaves it
/// off (with the "convert error:" warning of the dictionary helpers). Never throws; stateless.
RemoteSwitches ParseRemoteConfig(std::string_view body, BuildType buildType);

} // namespace VantyrGame
