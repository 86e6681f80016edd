#pragma once
// A scratch folder of one's own under the system temp folder. Its name is made unique by
// mkdtemp, so two test runs at once (two build trees, or a run beside CI) never share or
// delete each other's files; the prefix keeps leftovers recognisable.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace testsupport {

/// Owns a freshly made, empty folder for its whole lifetime and removes it (with everything in
/// it) on destruction; neither copied nor moved; single-threaded use.
class TempFolder {
public:
    /// Makes "<temp>/<prefix>-XXXXXX"; any '/' in `prefix` becomes '_'; throws when it cannot.
    explicit TempFolder(std::string_view prefix = "diff") {
        std::string name(prefix);
        for (char& c : name) {
            if (c == '/' || c == '\\') {
                c = '_';
            }
        }
        const std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) {
            throw std::runtime_error("cannot make a temp folder from " + pattern + ": " +
                                     std::strerror(errno));
        }
        path_ = buffer.data();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder; valid until this object is destroyed.
    const std::filesystem::path& path() const { return path_; }
    /// A path inside the folder (nothing is made on disk).
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
