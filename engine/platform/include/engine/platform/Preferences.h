#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// The small persisted key-value store a phone offers (int, float, string per key).
/// Kept as JSON in one file of the data folder; every change is written through at once,
/// atomically. Main thread only.
class Preferences {
public:
    /// The store of the current data folder ("prefs.json"), loaded on first use.
    static Preferences& instance();

    explicit Preferences(std::filesystem::path file);

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    /// Re-reads the file (after the data folder changed, or in tests).
    void reload();
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void save() const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

} // namespace engine
