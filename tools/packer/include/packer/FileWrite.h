#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tools::packer {

/// Writes the bytes unless the file already holds exactly them, so an unchanged output keeps
/// its time stamp and a rebuild changes nothing; writes through a temporary file and a rename.
/// Returns false (leaving any earlier file in place) when the folder or file cannot be written.
bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes);

/// The whole file, or none when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

} // namespace tools::packer
