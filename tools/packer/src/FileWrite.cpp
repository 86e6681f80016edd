/*
 * Reads and writes whole files in binary mode. The writer first compares the new bytes with what
 * the reader returns, then fills a sibling .tmp file and renames it over the target, so a failed
 * write leaves the earlier file as it was.
 */
#include "packer/FileWrite.h"

#include <fstream>
#include <sstream>

namespace tools::packer {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        const auto current = readWholeFile(file);
        if (current && *current == bytes) {
            return true;
        }
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        // The inner block ends the stream's life before the rename, so the temporary file is
        // closed and complete when it takes the final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace tools::packer
