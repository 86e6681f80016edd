#pragma once

#include "engine/platform/JavaInterop.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace OrbelSDK::Standin {

/// Where the stand-in's analytics go: one JSON line per call (time, class, method,
/// arguments) appended to a file; past the size limit the file moves to "<name>.1" and a
/// new one starts, so the data folder never fills up. Main thread only.
class AnalyticsFile {
public:
    AnalyticsFile(std::filesystem::path file, std::uintmax_t limitBytes);

    /// Appends one line; a failed write is logged and the event dropped.
    void append(const std::string& className, const std::string& method, const engine::java::Args& args);

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    std::uintmax_t limitBytes_;
};

} // namespace OrbelSDK::Standin
