/*
 * Puts the bytes into a sibling temporary and renames it over the target, which keeps its old
 * content until that rename.
 */
#include "CacheFile.h"

#include <fstream>
#include <system_error>

namespace engine::detail {
namespace fs = std::filesystem;

bool writeAtomically(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    // The result is not read here: a folder that could not be made shows as a failed stream below.
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine::detail
