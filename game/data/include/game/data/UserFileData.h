#pragma once

#include "game/data/SaveFileFormat.h"

#include "engine/platform/NewFile.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VantyrGame {

/// The key-value store behind all saved progress, kept in "userdatar.dat" of the data
/// folder, with the preferences store as the older source for keys the file lacks.
/// One process-wide instance per data folder, shared by its holders; main thread, except the
/// writer loop.
class UserFileData {
public:
    /// The steps of a save, in order, as the save observer sees them.
    enum class SaveStep { TemporaryWritten, Verified, Renamed };
    /// Called after each step of every save, on the saving thread.
    using SaveStepObserver = std::function<void(SaveStep)>;

    static constexpr const char* fileName = "userdatar.dat";
    static constexpr const char* fileNameTmp = "userdataTmpr.dat";
    /// The largest save file read: far above any player's progress (kilobytes), so that a file
    /// beyond it is something else and is kept aside unread.
    static constexpr long long maxFileBytes = 64LL << 20;

    /// The store of the current data folder, made and loaded from disk on first call, after
    /// DeleteFile / ReInit and after the data folder changed.
    static std::shared_ptr<UserFileData> GetInstance();

    /// Builds a store of the current data folder and loads its file; GetInstance does this.
    UserFileData();
    ~UserFileData();
    UserFileData(const UserFileData&) = delete;
    UserFileData& operator=(const UserFileData&) = delete;

    /// The file's value for the key (even an empty one), else the preferences store's.
    std::string GetStringForKey(const std::string& key, const std::string& defValue);
    /// The file's value parsed as a decimal integer, else the preferences store's.
    int GetIntForKey(const std::string& key, int defValue);
    /// The file's value parsed as a float, else the preferences store's.
    float GetFloatForKey(const std::string& key, float defVaule);
    /// The file's "True" / "False" (any case), else the preferences store's 1 / 0.
    bool GetBoolForKey(const std::string& key, bool defVaule);

    /// The preferences store's value; a key the file lacks takes it into the file.
    std::string GetStringFromPrefsStore(const std::string& key, const std::string& defValue);
    int GetIntFromPrefsStore(const std::string& key, int defValue);
    float GetFloatFromPrefsStore(const std::string& key, float defValue);
    bool GetBoolFromPrefsStore(const std::string& key, bool defValue);

    /// Sets the file's value, taking the text over; a null value changes nothing. The
    /// preferences store is untouched.
    void SetStringForKey(const std::string& key, std::optional<std::string> vaule);
    /// Writes the preferences store first, then the file's text form of the value.
    void SetIntForKey(const std::string& key, int vaule);
    void SetFloatForKey(const std::string& key, float vaule);
    void SetBoolForKey(const std::string& key, bool vaule);
    /// Removes the key from the preferences store and the file.
    void DeleteForKey(const std::string& key);

    /// Every key but "start", in file order; each is written to the log.
    std::vector<std::string> GetAllKey() const;

    /// Writes the whole store to disk now, on the calling thread. A failure is logged and
    /// leaves the previous save in place; gives the disk fault that stopped it (Fault::Other
    /// for a save that failed otherwise), Fault::None when it was written.
    engine::storage::Fault SaveFile();
    /// Deletes the main file and drops the process-wide instance; holders keep this map.
    void DeleteFile();
    /// Removes this store's keys from the preferences store and reloads a fresh instance from disk.
    void ReInit();

    /// Moves the main file aside under "userdatar-unreadable-<UTC time>.dat" because its
    /// content could not be read, with a warning naming where. When it cannot be moved, every
    /// later save of this store is refused with an error and the file stays untouched. Gives
    /// the new path, or none when nothing was moved.
    std::optional<std::filesystem::path> KeepUnreadableAside(const std::string& reason);

    /// True when the main file was read at load and held any bytes, and still stands there.
    bool FileHadContent() const { return fileHadContent; }

    /// Starts the background writer loop that saves every 500 ms after a change. The game
    /// does not start it: every save goes through SaveFile.
    void StartWriterThread();

    /// True when a change is waiting for the writer loop.
    bool IsDirty() const;

    /// Installs the save observer (none by default); tests use it to stop a save mid-way.
    static void SetSaveStepObserver(SaveStepObserver observer);

private:
    void LoadFileData();
    std::optional<std::string> loadFileToString(const std::filesystem::path& tmpPath) const;
    bool compareDataMD5(const std::string& orData) const;
    engine::storage::Fault SaveFileData(const std::string& originData);
    engine::storage::Fault writeTemporaryFile(const std::string& bytes) const;
    void Encrypt(std::string& data) const;
    void Decrypt(std::string& data) const;
    void ThreadSaveRun();
    void stopWriterThread();
    void setFileValue(const std::string& key, std::string value);
    void adoptPrefsValue(const std::string& key, std::string value);

    SaveEntries _AllFileData;
    std::filesystem::path filePath;
    std::filesystem::path filePathTmp;
    bool threadSaveFlag = false;
    std::atomic<bool> threadExitFlag{false};
    mutable std::mutex saveLock;
    std::condition_variable exitSignal;
    bool ifEncrypt = false;
    bool fileHadContent = false;
    /// Why the main file could be neither read nor moved aside; saves are refused while set.
    std::string keptFile;
    std::thread thread;
};

} // namespace VantyrGame
