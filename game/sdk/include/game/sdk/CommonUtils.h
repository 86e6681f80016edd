#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace OrbelSDK {

/// Static calls on the plug-in's "com.lumiq.tools.CommonUtils"; none without the plug-in.
/// Main thread only.
class CommonUtils {
public:
    static constexpr const char* kJavaClass = "com.lumiq.tools.CommonUtils";

    /// The app's version name ("getVerName").
    static std::optional<std::string> GetVerName();
    /// The app's version code ("getVersionCode").
    static std::optional<std::int32_t> GetVerCode();
};

} // namespace OrbelSDK
