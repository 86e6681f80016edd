#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::storage {

/// What kind of disk fault a write met, for what the player is told: the device is full, the
/// folder cannot be written at all, the disk refuses the name, something that is not ours
/// stands in the way (a link or another kind of file that cannot be removed), or else.
enum class Fault { None, Full, Unwritable, NameRefused, Blocked, Other };

/// The fault an errno value stands for.
Fault faultOf(int errorNumber);
/// A short English name of the fault for log lines ("device full", ...).
const char* faultName(Fault fault);

/// The outcome of a storage step: no fault, or the fault, its errno and a log text naming the
/// file. Plain value.
struct Result {
    Fault fault = Fault::None;
    int errorNumber = 0;
    std::string text;

    bool ok() const { return fault == Fault::None; }
};

/// One file the game writes, created by the one routine every writer of the data folder uses:
/// `root/relative`, where `root` is a folder that exists and `relative` stays inside it (no "..", not
/// absolute), every folder between is entered (and made when missing) without following a link, and the file
/// itself is created anew without following a link, so that nothing planted in the folder can redirect a
/// write outside it. `Replace` removes whatever stands at the name (a stale file, a link,
/// dangling or not) and creates the file exclusively; `Append` keeps a regular file that is
/// there and appends to it, and replaces anything else. A `Replace` file not kept (`keepAs` or
/// `keep`) is removed when the object goes. Move-only; one thread at a time.
class NewFile {
public:
    enum class Mode { Replace, Append };

    /// Opens the file; check `ok()`, the failure is in `result()`.
    static NewFile create(const std::filesystem::path& root, const std::filesystem::path& relative,
                          Mode mode = Mode::Replace);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    bool ok() const { return fd_ >= 0 && result_.ok(); }
    /// The first fault met so far (creating, writing, syncing, renaming).
    const Result& result() const { return result_; }
    /// Where the file lies: `root/relative` as given.
    const std::filesystem::path& path() const { return path_; }

    /// Writes all the bytes; false (with the fault kept) when the disk refuses any of them.
    bool write(std::string_view bytes);
    /// Flushes the bytes to the device.
    bool sync();
    /// Closes the file and renames it, within its folder, to `finalName` (a plain name), then
    /// syncs the folder so that the rename is durable. A failure removes the file.
    bool keepAs(const std::string& finalName);
    /// Closes the file and leaves it where it is.
    bool keep();
    /// Keeps the file and hands its open descriptor over to the caller, who closes it.
    int releaseDescriptor();

private:
    NewFile() = default;
    bool fail(const char* what, int errorNumber);
    void closeAndRemove();

    int dirFd_ = -1;
    int fd_ = -1;
    bool removeOnClose_ = false;
    std::string name_;
    std::filesystem::path path_;
    Result result_;
};

/// Replaces `root/relative` with `bytes` atomically: a temporary "<name>.tmp" beside it made by
/// `NewFile`, flushed, then renamed over it. A failure leaves the previous file as it was.
Result replaceFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                   std::string_view bytes);

} // namespace engine::storage
