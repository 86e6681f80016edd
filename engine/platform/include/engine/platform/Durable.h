#pragma once

#include <filesystem>

namespace engine::durable {

/// Makes the names in `folder` (a file just renamed into it) outlast a crash or a closed
/// page: the desktop syncs the folder itself; the browser writes the data folder to its
/// IndexedDB store, queued behind any write already under way, so a save reaches the store
/// before the next one. Returns at once on the web (the write finishes on the page's main
/// thread). Any thread.
void syncFolder(const std::filesystem::path& folder);

} // namespace engine::durable
