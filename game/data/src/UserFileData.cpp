/*
 * Keeps string entries in memory and replaces the save file with them by writing a temporary file,
 * reading it back and renaming it over the old one. Reads look in the map first, then in the
 * preferences store, whose answer is copied into the map. Changes go into the map under saveLock
 * and raise threadSaveFlag for the optional writer loop, while SaveFile writes at once. An
 * unreadable file is moved aside; if that fails, keptFile blocks later saves so that the file
 * survives.
 */
#include "game/data/UserFileData.h"

#include "SaveTextForms.h"

#include "engine/platform/Durable.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace VantyrGame {
namespace {

// Resetting this pointer drops just the process-wide reference; a store that others still hold
// lives on.
std::shared_ptr<UserFileData> g_instance;
UserFileData::SaveStepObserver g_saveStepObserver;

engine::Preferences& prefs() {
    return engine::Preferences::instance();
}

// SaveFileData calls this with saveLock held, so an observer must not call back into methods that
// take the lock, such as SetStringForKey or IsDirty.
void notifyStep(UserFileData::SaveStep step) {
    if (g_saveStepObserver) {
        g_saveStepObserver(step);
    }
}

// Reads errno, so it belongs directly after the failing call.
std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Reads the file in one go; false (with errno set) when it cannot be opened or read. The open
// neither blocks (a FIFO at the name) nor follows a link (one to /dev/zero would never end), and
// only a regular file within the save's ceiling is read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // close may change errno, so the cause is passed in and put back afterwards for the caller to
    // read.
    auto refuse = [fd](int error) {
        ::close(fd);
        errno = error;
        return false;
    };
    struct stat info {};
    // Asking the open descriptor rather than the path makes the checks apply to the very file that
    // is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        return refuse(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(EINVAL);
    }
    if (info.st_size > UserFileData::maxFileBytes) {
        return refuse(EFBIG);
    }
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        // A signal can interrupt a read before any byte arrives; that is no failure, so the read
        // is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return refuse(errno);
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The file may grow after fstat, so the ceiling is checked again on the bytes really read.
        if (bytes.size() > static_cast<std::size_t>(UserFileData::maxFileBytes)) {
            return refuse(EFBIG);
        }
    }
    ::close(fd);
    return true;
}

// Eight date digits, a dash and six time digits, in UTC: 15 characters, which fit the buffer and
// make file names sort by time.
std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

std::shared_ptr<UserFileData> UserFileData::GetInstance() {
    // A store belongs to the data folder it was read from: after the folder changes (each test
    // gives itself one) the next request reads the new folder's file instead of writing the
    // old folder's.
    if (!g_instance || g_instance->filePath != engine::paths::dataFolder() / fileName) {
        g_instance = std::make_shared<UserFileData>();
    }
    return g_instance;
}

void UserFileData::SetSaveStepObserver(SaveStepObserver observer) {
    g_saveStepObserver = std::move(observer);
}

UserFileData::UserFileData()
    : filePath(engine::paths::dataFolder() / fileName),
      filePathTmp(engine::paths::dataFolder() / fileNameTmp) {
    // Runs in the body, when all members have their initial values, because loading may set
    // fileHadContent and keptFile.
    LoadFileData();
}

UserFileData::~UserFileData() {
    // The loop uses this object's members, and destroying a std::thread that is still joinable
    // ends the program.
    stopWriterThread();
}

std::string UserFileData::GetStringForKey(const std::string& key, const std::string& defValue) {
    if (const std::string* value = SaveFileFormat::findEntry(_AllFileData, key)) {
        return *value;
    }
    return GetStringFromPrefsStore(key, defValue);
}

int UserFileData::GetIntForKey(const std::string& key, int defValue) {
    if (const std::string* text = SaveFileFormat::findEntry(_AllFileData, key)) {
        // A text that does not parse falls through to the preferences store; the entry itself
        // stays as it is, since adoptPrefsValue leaves existing keys alone.
        if (auto value = TextForms::parseInt(*text)) {
            return *value;
        }
    }
    return GetIntFromPrefsStore(key, defValue);
}

float UserFileData::GetFloatForKey(const std::string& key, float defVaule) {
    if (const std::string* text = SaveFileFormat::findEntry(_AllFileData, key)) {
        if (auto value = TextForms::parseFloat(*text)) {
            return *value;
        }
    }
    return GetFloatFromPrefsStore(key, defVaule);
}

bool UserFileData::GetBoolForKey(const std::string& key, bool defVaule) {
    if (const std::string* text = SaveFileFormat::findEntry(_AllFileData, key)) {
        if (auto value = TextForms::parseBool(*text)) {
            return *value;
        }
    }
    return GetBoolFromPrefsStore(key, defVaule);
}

std::string UserFileData::GetStringFromPrefsStore(const std::string& key, const std::string& defValue) {
    std::string result = prefs().getString(key, defValue);
    // When the preferences store hands back the caller's default, that is adopted too, so a later
    // read with another default still gets the first one.
    adoptPrefsValue(key, result);
    return result;
}

int UserFileData::GetIntFromPrefsStore(const std::string& key, int defValue) {
    const int result = prefs().getInt(key, defValue);
    adoptPrefsValue(key, std::to_string(result));
    return result;
}

float UserFileData::GetFloatFromPrefsStore(const std::string& key, float defValue) {
    const float result = prefs().getFloat(key, defValue);
    adoptPrefsValue(key, TextForms::floatText(result));
    return result;
}

bool UserFileData::GetBoolFromPrefsStore(const std::string& key, bool defValue) {
    // The preferences side keeps a switch as an integer; any value but 0 reads as true, so 2
    // enters the file as "True".
    const bool result = prefs().getInt(key, defValue ? 1 : 0) != 0;
    adoptPrefsValue(key, TextForms::boolText(result));
    return result;
}

void UserFileData::adoptPrefsValue(const std::string& key, std::string value) {
    // An existing entry wins, even an empty one. Adopting a new one marks the store changed, so a
    // mere read can cause a write by the loop.
    if (SaveFileFormat::findEntry(_AllFileData, key) == nullptr) {
        setFileValue(key, std::move(value));
    }
}

void UserFileData::setFileValue(const std::string& key, std::string value) {
    // The writer loop copies the map under this lock, so a change must not happen during the copy.
    std::lock_guard lock(saveLock);
    SaveFileFormat::setEntry(_AllFileData, key, std::move(value));
    threadSaveFlag = true;
}

void UserFileData::SetStringForKey(const std::string& key, std::optional<std::string> vaule) {
    if (!vaule) {
        return;
    }
    // The text must hold neither "#" nor the line end, the file's separators: "a#b" would read
    // back as "a". DataManager escapes its JSON for this reason.
    setFileValue(key, std::move(*vaule));
}

void UserFileData::SetIntForKey(const std::string& key, int vaule) {
    prefs().setInt(key, vaule);
    setFileValue(key, std::to_string(vaule));
}

void UserFileData::SetFloatForKey(const std::string& key, float vaule) {
    prefs().setFloat(key, vaule);
    setFileValue(key, TextForms::floatText(vaule));
}

void UserFileData::SetBoolForKey(const std::string& key, bool vaule) {
    prefs().setInt(key, vaule ? 1 : 0);
    setFileValue(key, TextForms::boolText(vaule));
}

void UserFileData::DeleteForKey(const std::string& key) {
    // Both places must lose the key: if it stayed in the preferences store, the next read would
    // bring it back into the map.
    if (prefs().hasKey(key)) {
        prefs().deleteKey(key);
    }
    std::lock_guard lock(saveLock);
    if (SaveFileFormat::eraseEntry(_AllFileData, key)) {
        threadSaveFlag = true;
    }
}

std::vector<std::string> UserFileData::GetAllKey() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _AllFileData) {
        if (key != SaveFileFormat::dataStartKey) {
            engine::log::info(key);
            keys.push_back(key);
        }
    }
    return keys;
}

bool UserFileData::IsDirty() const {
    std::lock_guard lock(saveLock);
    // The writer loop lowers this flag; a direct SaveFile leaves it as it is.
    return threadSaveFlag;
}

engine::storage::Fault UserFileData::SaveFile() {
    try {
        const std::string text = SaveFileFormat::SerializeToString(_AllFileData);
        if (!text.empty()) {
            // SaveFileData takes saveLock itself and the mutex is not recursive, so the lock must
            // not be held here.
            return SaveFileData(text);
        }
    } catch (const std::exception& e) {
        // An exception thrown by the save observer ends here as well, after the lock guard has
        // released saveLock.
        engine::log::error(std::string("saving the player data failed, the previous save is kept: ") +
                           e.what());
        return engine::storage::Fault::Other;
    }
    return engine::storage::Fault::None;
}

void UserFileData::DeleteFile() {
    // The loop has to end first, or it could write the file again after the removal.
    stopWriterThread();
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting twice is harmless.
    std::filesystem::remove(filePath, ec);
    if (ec) {
        engine::log::error("cannot delete the save file " + filePath.string() + ": " + ec.message());
    }
    // This may destroy the object itself when the caller holds no reference of its own, so no
    // member is touched afterwards.
    g_instance.reset();
}

void UserFileData::ReInit() {
    stopWriterThread();
    for (const auto& [key, value] : _AllFileData) {
        prefs().deleteKey(key);
    }
    g_instance.reset();
    // A static call, valid even if the reset has just destroyed this object. The file was not
    // deleted, so its entries come back, while changes not yet saved are gone.
    GetInstance();
}

void UserFileData::LoadFileData() {
    // The "start" entry is there from the beginning, so even a new store serializes to a text that
    // is not empty.
    _AllFileData = {
        {std::string(SaveFileFormat::dataStartKey), std::string(SaveFileFormat::dataStartKeyVal)}};
    std::error_code ec;
    // exists follows links and reports a dangling one as absent; the second test catches it, so it
    // is treated as unreadable and not as a first start.
    if (!std::filesystem::exists(filePath, ec) && !std::filesystem::is_symlink(filePath, ec)) {
        engine::log::info("loadFileToStrinig : NO FIEL:" + filePath.string() + "--创建进入");
        return;
    }
    std::string text;
    if (!readWholeFile(filePath, text)) {
        // A file that is there but cannot be read still holds someone's progress: the next
        // save must not replace it.
        const int error = errno;
        // EINVAL and EFBIG come from the checks in readWholeFile, ELOOP from opening a link with
        // O_NOFOLLOW.
        KeepUnreadableAside(error == EINVAL  ? "not a regular file"
                            : error == ELOOP ? "a symbolic link"
                            : error == EFBIG ? "larger than any save"
                                             : std::strerror(error));
        return;
    }
    Decrypt(text);
    // Must come before KeepUnreadableAside, which clears the flag once the file is moved.
    fileHadContent = !text.empty();
    SaveFileFormat::ParsedText parsed = SaveFileFormat::parseKeyAndValue(text);
    // An empty file holds nothing to keep, so it stays in place and counts as a new store.
    if (!parsed.hadMarkers && !text.empty()) {
        KeepUnreadableAside("no start and end lines");
    }
    _AllFileData = std::move(parsed.entries);
}

// A missing and an unreadable file both give none, while an empty file gives an empty text.
std::optional<std::string> UserFileData::loadFileToString(const std::filesystem::path& tmpPath) const {
    std::error_code ec;
    if (!std::filesystem::exists(tmpPath, ec)) {
        engine::log::info("loadFileToStrinig : NO FIEL:" + tmpPath.string() + "--创建进入");
        return std::nullopt;
    }
    std::string bytes;
    if (!readWholeFile(tmpPath, bytes)) {
        engine::log::error(systemError("cannot read the save file", tmpPath));
        return std::nullopt;
    }
    Decrypt(bytes);
    return bytes;
}

bool UserFileData::compareDataMD5(const std::string& orData) const {
    const std::optional<std::string> written = loadFileToString(filePathTmp);
    // The bytes read back are compared with the bytes meant as they stand: equal digests of
    // both would say no more, and the two digests of a long save cost more than the rest of it.
    return written && *written == orData;
}

engine::storage::Fault UserFileData::SaveFileData(const std::string& originData) {
    // Held for the whole save, because the writer loop and SaveFile use the same temporary name
    // and would otherwise mix their steps.
    std::lock_guard lock(saveLock);
    if (!keptFile.empty()) {
        engine::log::error("the save file " + filePath.string() + " could not be read nor kept aside (" +
                           keptFile + "); it is kept as it is and this progress is not saved");
        return engine::storage::Fault::Other;
    }
    // Only a cipher needs its own copy of the text; a plain save writes the text itself.
    std::string encrypted;
    if (ifEncrypt) {
        encrypted = originData;
        Encrypt(encrypted);
    }
    // A failure returns before the rename, so the previous save is untouched.
    if (const auto fault = writeTemporaryFile(ifEncrypt ? encrypted : originData);
        fault != engine::storage::Fault::None) {
        return fault;
    }
    notifyStep(SaveStep::TemporaryWritten);
    // The read-back is decrypted, so it is compared with the plain text and not with the encrypted
    // copy.
    if (!compareDataMD5(originData)) {
        engine::log::error("the written save " + filePathTmp.string() +
                           " does not read back the same; the previous save is kept");
        return engine::storage::Fault::Other;
    }
    notifyStep(SaveStep::Verified);
    std::error_code ec;
    // On POSIX systems a rename replaces the target in one step: a reader finds either the old
    // save or the complete new one.
    std::filesystem::rename(filePathTmp, filePath, ec);
    if (ec) {
        engine::log::error("cannot replace the save file " + filePath.string() + ": " + ec.message());
        const auto fault = engine::storage::faultOf(ec.value());
        // The rename did fail, so a code that maps to no known fault must still not be reported as
        // success.
        return fault == engine::storage::Fault::None ? engine::storage::Fault::Other : fault;
    }
    // A rename is only durable once the folder that holds the name is synced too.
    engine::durable::syncFolder(filePath.parent_path());
    notifyStep(SaveStep::Renamed);
    return engine::storage::Fault::None;
}

engine::storage::Fault UserFileData::writeTemporaryFile(const std::string& bytes) const {
    // Whatever stands at the temporary name (a stale file, a planted link) goes, and the file is
    // made anew without following a link, so a save never writes anywhere but into the data
    // folder. A partial file is of no use to anyone: a failed write removes it.
    engine::storage::NewFile file =
        engine::storage::NewFile::create(filePathTmp.parent_path(), filePathTmp.filename());
    // The chain stops at the first failure, so keep is reached only after the bytes are written
    // and synced.
    if (file.write(bytes) && file.sync() && file.keep()) {
        return engine::storage::Fault::None;
    }
    engine::log::error("cannot write the save file: " + file.result().text);
    return file.result().fault;
}

std::optional<std::filesystem::path> UserFileData::KeepUnreadableAside(const std::string& reason) {
    std::error_code ec;
    // With nothing at the name there is nothing to protect, so later saves stay allowed.
    if (!std::filesystem::exists(filePath, ec) && !std::filesystem::is_symlink(filePath, ec)) {
        return std::nullopt;
    }
    const std::filesystem::path folder = filePath.parent_path();
    const std::string base = std::string("userdatar-unreadable-") + timeStamp();
    std::filesystem::path aside = folder / (base + ".dat");
    // A rename would replace a file already at the target. A second one within the same second
    // therefore gets "-1", the next "-2".
    for (int n = 1; std::filesystem::exists(aside, ec) || std::filesystem::is_symlink(aside, ec); ++n) {
        aside = folder / (base + "-" + std::to_string(n) + ".dat");
    }
    // A rename needs no read permission and moves the file as a whole, whatever it holds.
    std::filesystem::rename(filePath, aside, ec);
    if (ec) {
        // SaveFileData reads keptFile under this lock, possibly on the writer thread.
        std::lock_guard lock(saveLock);
        keptFile = reason + "; " + ec.message();
        engine::log::error("the save file " + filePath.string() + " cannot be read (" + reason +
                           ") and cannot be kept aside: " + ec.message() +
                           "; the game plays on with a new player and never overwrites it");
        return std::nullopt;
    }
    engine::durable::syncFolder(folder);
    // Tells GetLocalData that no damaged file remains, so an absent record now counts as a first
    // start.
    fileHadContent = false;
    engine::log::warning("the save file " + filePath.string() + " cannot be read (" + reason +
                         "); it is kept as " + aside.string() + " and the player starts anew");
    return aside;
}

void UserFileData::Encrypt(std::string& data) const {
    if (ifEncrypt) {
        SaveFileFormat::Encrypt(data);
    }
}

void UserFileData::Decrypt(std::string& data) const {
    if (ifEncrypt) {
        // XOR with the same key undoes itself, so both directions share one function; while
        // ifEncrypt is false the text passes unchanged.
        SaveFileFormat::Encrypt(data);
    }
}

void UserFileData::StartWriterThread() {
    // A loop already started keeps running; assigning over a joinable std::thread would end the
    // program.
    if (thread.joinable()) {
        return;
    }
    // stopWriterThread leaves the flag raised, and the new loop would end at once if it were not
    // lowered first.
    threadExitFlag = false;
    thread = std::thread([this] { ThreadSaveRun(); });
}

void UserFileData::ThreadSaveRun() {
    while (!threadExitFlag) {
        std::optional<SaveEntries> copy;
        {
            std::lock_guard lock(saveLock);
            if (threadSaveFlag) {
                // Lowered in the same locked section as the copy, so a change made later raises it
                // again and is saved on a following pass.
                threadSaveFlag = false;
                copy = _AllFileData;
            }
        }
        if (copy) {
            try {
                // Works on the copy with the lock released, so setters need not wait for the
                // serialization.
                const std::string text = SaveFileFormat::SerializeToString(*copy);
                if (!text.empty()) {
                    SaveFileData(text);
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the program, so it stops here
                // and the loop goes on.
                engine::log::error(std::string("the background save failed: ") + e.what());
            }
        }
        std::unique_lock lock(saveLock);
        // Changes do not wake the loop, only the exit does, so several changes within the half
        // second end in one save.
        exitSignal.wait_for(lock, std::chrono::milliseconds(500), [this] { return threadExitFlag.load(); });
    }
}

void UserFileData::stopWriterThread() {
    {
        std::lock_guard lock(saveLock);
        // Set under the lock so that the signal cannot fall between the loop's check and its
        // sleep, which would delay the exit by up to 500 ms.
        threadExitFlag = true;
    }
    exitSignal.notify_all();
    if (thread.joinable()) {
        // Waits for a save in progress, which needs saveLock, so the lock is released first. A
        // repeated call finds nothing to join.
        thread.join();
    }
}

} // namespace VantyrGame
