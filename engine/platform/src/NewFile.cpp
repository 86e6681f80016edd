/*
 * Writes files below a root folder so that a failed write leaves no half-made file at the final
 * name. Creating walks the relative path one folder descriptor at a time without following links,
 * then opens the last part as a new file, or as an existing one in append mode. The first failure
 * is stored in the result and makes the later steps return early. A replaced file goes through
 * write, sync and keepAs in that order; until it is kept, the destructor deletes it.
 */
#include "engine/platform/NewFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

// The umask can take bits away from both modes but never adds any.
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

// Puts the system's reason last, as in "cannot create /data/a.tmp: No space left on device". The
// error number is passed in because later calls may overwrite errno.
std::string describe(const char* what, const fs::path& path, int errorNumber) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errorNumber);
}

/// The parts of a relative path that stays inside its root; empty when it would leave it.
std::vector<std::string> partsInside(const fs::path& relative) {
    std::vector<std::string> parts;
    // Joining a root with an absolute path would drop the root, so such a path is refused before
    // any folder is opened.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return {};
    }
    for (const auto& part : relative) {
        const std::string name = part.string();
        // A trailing slash yields an empty part, so "a/./b/" comes out as "a" and "b".
        if (name.empty() || name == ".") {
            continue;
        }
        // One ".." refuses the whole path, even "a/../b", which would end inside the root.
        if (name == "..") {
            return {};
        }
        parts.push_back(name);
    }
    return parts;
}

/// Enters (making it when missing) the folder `name` of `parent` without following a link; a
/// link that stands at the name is removed first, since nothing of ours is ever a link.
int enterFolder(int parent, const std::string& name) {
    // Three rounds cover the longest expected course: the first removes a link, the second finds
    // nothing and makes the folder, the third opens it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            return fd;
        }
        if (errno == ENOENT) {
            // EEXIST means that someone else made the name in between, so the next round simply
            // tries to open it.
            if (::mkdirat(parent, name.c_str(), kFolderMode) != 0 && errno != EEXIST) {
                return -1;
            }
            continue;
        }
        struct stat info {};
        // Opening a link with these flags may report either error, and ENOTDIR also stands for a
        // plain file. The check without following tells them apart, so only a link is removed and
        // a plain file stays an error.
        if ((errno == ELOOP || errno == ENOTDIR) &&
            ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            if (::unlinkat(parent, name.c_str(), 0) != 0) {
                return -1;
            }
            continue;
        }
        return -1;
    }
    errno = ELOOP;
    return -1;
}

/// Removes whatever stands at `name` unless it is a folder; true when the name is free.
bool clearName(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    // The error is set by hand because the fstatat call succeeded; faultOf turns it into Blocked.
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A name that vanished since the check is as free as one removed here.
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
}

} // namespace

// Groups system errors by what a caller can do about them: Full may be cured by freeing space,
// while NameRefused and Blocked concern the path itself. Errors not listed become Other.
Fault faultOf(int errorNumber) {
    switch (errorNumber) {
    case 0:
        return Fault::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Fault::Full;
    case EROFS:
    case EACCES:
    case EPERM:
        return Fault::Unwritable;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return Fault::NameRefused;
    case ELOOP:
    case ENOTDIR:
    case EISDIR:
    case EEXIST:
        return Fault::Blocked;
    default:
        return Fault::Other;
    }
}

// The switch has no default, so a compiler can warn when a new fault lacks a name; the last return
// serves values outside the enum.
const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "no fault";
    case Fault::Full:
        return "device full";
    case Fault::Unwritable:
        return "cannot write there";
    case Fault::NameRefused:
        return "name refused by the disk";
    case Fault::Blocked:
        return "something else stands at the name";
    case Fault::Other:
        return "storage fault";
    }
    return "storage fault";
}

// Gives back an object in every case, so callers must look at its result. The root has to exist
// already, since only the folders below it are made.
NewFile NewFile::create(const fs::path& root, const fs::path& relative, Mode mode) {
    NewFile file;
    file.path_ = root / relative;
    const std::vector<std::string> parts = partsInside(relative);
    if (parts.empty()) {
        file.result_ = {Fault::NameRefused, EINVAL,
                        "refused to write outside " + root.string() + ": " + relative.string()};
        return file;
    }
    file.dirFd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file.dirFd_ < 0) {
        file.fail("cannot open the folder", errno);
        return file;
    }
    // Stops before the last part: for "a/b/c.txt" it enters "a" and "b" and leaves "c.txt" as the
    // name. Each step opens relative to the folder just entered, so a parent renamed or swapped
    // meanwhile cannot redirect it.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const int next = enterFolder(file.dirFd_, parts[i]);
        if (next < 0) {
            file.fail("cannot make the folder for", errno);
            return file;
        }
        ::close(file.dirFd_);
        file.dirFd_ = next;
    }
    file.name_ = parts.back();
    const char* name = file.name_.c_str();
    if (mode == Mode::Append) {
        struct stat info {};
        // The type is checked before opening, so that a pipe or device is not opened, and again on
        // the descriptor, because the name may have changed in between. O_NONBLOCK keeps the open
        // from hanging on a pipe put there meanwhile.
        if (::fstatat(file.dirFd_, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
            file.fd_ = ::openat(file.dirFd_, name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (file.fd_ >= 0 && ::fstat(file.fd_, &info) == 0 && S_ISREG(info.st_mode)) {
                return file;
            }
            if (file.fd_ >= 0) {
                ::close(file.fd_);
                file.fd_ = -1;
            }
        }
    }
    if (!clearName(file.dirFd_, file.name_)) {
        file.fail("cannot clear the name", errno);
        return file;
    }
    // O_EXCL makes the open fail if something appears at the name after it was cleared, so an
    // opened file is one created here.
    const int flags =
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : 0);
    file.fd_ = ::openat(file.dirFd_, name, flags, kFileMode);
    if (file.fd_ < 0) {
        file.fail("cannot create", errno);
        return file;
    }
    // An appended file holds data worth keeping after any close, so only a replacement is deleted
    // when it is not kept.
    file.removeOnClose_ = mode == Mode::Replace;
    return file;
}

// The source is left with -1 descriptors and no removal flag, so its destructor neither closes nor
// deletes what has moved here.
NewFile::NewFile(NewFile&& other) noexcept
    : dirFd_(std::exchange(other.dirFd_, -1)), fd_(std::exchange(other.fd_, -1)),
      removeOnClose_(std::exchange(other.removeOnClose_, false)), name_(std::move(other.name_)),
      path_(std::move(other.path_)), result_(std::move(other.result_)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed, and deleted if it was not kept, before its descriptors
        // are overwritten.
        closeAndRemove();
        dirFd_ = std::exchange(other.dirFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
        removeOnClose_ = std::exchange(other.removeOnClose_, false);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        result_ = std::move(other.result_);
    }
    return *this;
}

NewFile::~NewFile() {
    closeAndRemove();
}

// The folder descriptor is closed last because the removal goes through it. The members are reset,
// so a second call does nothing.
void NewFile::closeAndRemove() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (removeOnClose_ && dirFd_ >= 0) {
        ::unlinkat(dirFd_, name_.c_str(), 0);
    }
    removeOnClose_ = false;
    if (dirFd_ >= 0) {
        ::close(dirFd_);
        dirFd_ = -1;
    }
}

// Keeps the first fault only, since later ones tend to be its consequences. It returns false so
// that callers can fail in one statement.
bool NewFile::fail(const char* what, int errorNumber) {
    if (result_.ok()) {
        result_ = {faultOf(errorNumber), errorNumber, describe(what, path_, errorNumber)};
        // An error number of 0 maps to None, which would make a failure look like success.
        if (result_.fault == Fault::None) {
            result_.fault = Fault::Other;
        }
    }
    return false;
}

bool NewFile::write(std::string_view bytes) {
    if (!ok()) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes: if 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing without an error means the device took no more.
            return fail("cannot write", n < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::sync() {
    if (!ok()) {
        return false;
    }
    // EINVAL comes from descriptors that do not support flushing and does not count as a failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        return fail("cannot flush", errno);
    }
    return true;
}

bool NewFile::keep() {
    if (!ok()) {
        return false;
    }
    // The descriptor is given up before the close, so the destructor cannot close the same number
    // twice. On failure the removal flag still stands and the file is deleted.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        // A failed close may be the device refusing delayed bytes: the file is not whole.
        return fail("cannot finish", errno);
    }
    removeOnClose_ = false;
    return true;
}

// The caller owns the descriptor from here on and must close it; the folder descriptor stays with
// this object.
int NewFile::releaseDescriptor() {
    if (!ok()) {
        return -1;
    }
    removeOnClose_ = false;
    return std::exchange(fd_, -1);
}

bool NewFile::keepAs(const std::string& finalName) {
    if (!ok()) {
        return false;
    }
    const std::vector<std::string> parts = partsInside(finalName);
    // The final name must be one part, since the rename happens within the folder already open:
    // "b/c" gives two parts and ".." gives none.
    if (parts.size() != 1) {
        return fail("refused final name for", EINVAL);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        return fail("cannot finish", errno);
    }
    // The rename replaces an existing file in one step, so readers see either the old content or
    // the new.
    if (::renameat(dirFd_, name_.c_str(), dirFd_, finalName.c_str()) != 0) {
        return fail("cannot rename", errno);
    }
    removeOnClose_ = false;
    // A rename is durable only once the folder that holds the name is flushed too.
    ::fsync(dirFd_);
    return true;
}

// For "prefs.json" the bytes go to "prefs.json.tmp" in the same folder, are flushed, and then take
// over the name. Flushing before the rename matters, or a crash could leave the new name on
// missing data. The return values can be dropped because the result keeps the first fault.
Result replaceFile(const fs::path& root, const fs::path& relative, std::string_view bytes) {
    fs::path temporary = relative;
    temporary += ".tmp";
    NewFile file = NewFile::create(root, temporary);
    if (file.write(bytes) && file.sync()) {
        file.keepAs(relative.filename().string());
    }
    return file.result();
}

} // namespace engine::storage
