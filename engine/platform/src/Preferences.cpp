/*
 * Holds typed values in memory and mirrors them to one JSON file. Getters read the map only, while
 * each change rewrites the whole file through replaceFile. A failed write is logged and the new
 * value stays in memory, so the next change tries to store it again.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/Log.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/Paths.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

// Compares paths on each call and builds a new store when the data folder has changed. That
// destroys the old one, so a reference must not be kept across such a change.
Preferences& Preferences::instance() {
    static std::unique_ptr<Preferences> store;
    if (!store || store->file_ != paths::dataFolder() / "prefs.json") {
        store = std::make_unique<Preferences>(paths::dataFolder() / "prefs.json");
    }
    return *store;
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    reload();
}

// The map is emptied first, so a missing or malformed file leaves no old values behind.
void Preferences::reload() {
    values_.clear();
    auto text = paths::readFile(file_);
    if (!text) {
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        log::error("preferences file is unreadable, starting empty: " + file_.string());
        return;
    }
    for (auto& [key, v] : doc.items()) {
        // Integers must be tested first because is_number accepts them too: 3 loads as an int and
        // 3.0 as a float. Other kinds, such as booleans and arrays, are skipped and so vanish from
        // the file at the next save.
        if (v.is_number_integer()) {
            values_[key] = v.get<int>();
        } else if (v.is_number()) {
            values_[key] = v.get<float>();
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        }
    }
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

// Types are not converted: a key stored as a float gives the fallback here, just as getFloat does
// for a stored int.
int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) {
        return fallback;
    }
    return std::get<int>(it->second);
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) {
        return fallback;
    }
    return std::get<float>(it->second);
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
        return fallback;
    }
    return std::get<std::string>(it->second);
}

void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
    save();
}

void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void Preferences::deleteKey(const std::string& key) {
    // Deleting an unknown key changes nothing, so the file is not rewritten.
    if (values_.erase(key) != 0) {
        save();
    }
}

void Preferences::deleteAll() {
    values_.clear();
    save();
}

void Preferences::save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : values_) {
        // The value keeps its type in the text: the float 2 is written as 2.0 and therefore loads
        // as a float again.
        std::visit([&doc, &entry](const auto& x) { doc[entry.first] = x; }, entry.second);
    }
    const storage::Result stored = storage::replaceFile(file_.parent_path(), file_.filename(), doc.dump());
    if (!stored.ok()) {
        log::error("cannot write the preferences: " + stored.text);
    }
}

} // namespace engine
