#pragma once
// A real small file system of its own for tests of a full device: a tmpfs of a few megabytes
// mounted on a fresh folder, unmounted (with everything in it) when the object goes. Mounting
// needs the right to mount (root, as in CI); without it `mounted()` is false and says why, so
// the test skips with a line naming the missing facility.

#include "TempFolder.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testsupport {

/// Owns the mount for its lifetime; neither copied nor moved; single-threaded use.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::uint64_t bytes, std::string_view prefix = "diff-small") : folder_(prefix) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("no small file system can be mounted here (") + std::strerror(errno) + ")";
        }
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(folder_.path().c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return why_; }
    const std::filesystem::path& path() const { return folder_.path(); }

    /// Fills the file system with a file of its own until at most `leftBytes` stay free; gives the
    /// file's size.
    std::uintmax_t fillLeaving(std::uintmax_t leftBytes, const std::string& name = "filler") const {
        const auto file = folder_.path() / name;
        const auto space = std::filesystem::space(folder_.path());
        std::ofstream out(file, std::ios::binary | std::ios::app);
        const std::string block(64 * 1024, 'f');
        std::uintmax_t written = 0;
        while (space.available > leftBytes + written + block.size() &&
               out.write(block.data(), block.size())) {
            written += block.size();
        }
        out.close();
        std::error_code ec;
        return std::filesystem::file_size(file, ec);
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace testsupport
