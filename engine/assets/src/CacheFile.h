#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

/// Writes a file of the cache whole or not at all: a temporary beside it, renamed over it.
/// False when either step failed (the temporary is removed). Any thread; two writers of one
/// file must not overlap.
bool writeAtomically(const std::filesystem::path& file, const std::string& bytes);

} // namespace engine::detail
