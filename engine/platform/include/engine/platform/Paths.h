#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::paths {

/// The persistent data folder (save file, preferences, asset cache, logs). Defaults to
/// $XDG_DATA_HOME/Difference, else ~/.local/share/Difference; created on first use.
/// Main thread sets it before any service starts; reads are safe from any thread after that.
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path folder);

/// The built-in resource store: the "resources" folder beside the executable, or the
/// folder named by $DIFF_RESOURCES, or the one set here.
const std::filesystem::path& builtinFolder();
void setBuiltinFolder(std::filesystem::path folder);

/// Reads a whole built-in resource by its relative path; logs a warning and gives none
/// when it is missing or the path tries to leave the store.
std::optional<std::string> readBuiltin(const std::string& relativePath);

/// Reads a whole file; none when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& file);

/// True when `relative` is a plain relative path that stays inside its base folder
/// (no "..", no root, no drive prefix, no backslash).
bool isSafeRelativePath(const std::string& relative);

} // namespace engine::paths
