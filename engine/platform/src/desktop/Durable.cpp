/*
 * Flushes a folder, so that names just created or renamed in it survive a crash; one that cannot
 * be opened is skipped silently.
 */
#include "engine/platform/Durable.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine::durable {

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

} // namespace engine::durable
