/*
 * Turns catalog JSON into a checked, in-memory index and answers which files a set of names needs.
 * parse() is where the maps get filled, in the order files, entries, labels, because each stage is
 * checked against the one before it. The lookups and the dependency walk rely on those checks: an
 * entry's file, its deps and a label's keys all exist once parse() has succeeded. Names given to
 * downloadSet() and locate() may be entry keys or labels, and an entry key wins.
 */
#include "engine/assets/Catalog.h"

#include "engine/platform/JsonText.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Upper-case digits are refused, because hashes are later compared as plain text against
// lower-case digests.
bool isLowerHex64(const std::string& text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The message is dropped when error is null, so callers need no check of their own.
bool fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
    return false;
}

} // namespace

std::string_view assetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Template:
        return "template";
    case AssetType::Sprite:
        return "sprite";
    case AssetType::Audio:
        return "audio";
    case AssetType::Table:
        return "table";
    case AssetType::Scene:
        return "scene";
    }
    // Reached only by a value that none of the cases names.
    return "table";
}

// Compares against assetTypeName(), so the spellings live in one place. A new type needs both a
// case there and a place in this list, or catalogs using it are refused. The match is exact:
// "Sprite" is unknown.
std::optional<AssetType> parseAssetType(std::string_view name) {
    for (AssetType type :
         {AssetType::Template, AssetType::Sprite, AssetType::Audio, AssetType::Table, AssetType::Scene}) {
        if (assetTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

// Stops at the first problem and returns nothing, so a caller never gets a half-filled catalog.
// error may be null.
std::optional<Catalog> Catalog::parse(std::string_view text, std::string* error) {
    std::string parseError;
    const json doc = parseJsonText(text, "catalog.json", &parseError);
    if (doc.is_discarded()) {
        fail(error, parseError);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        fail(error, "catalog is not a JSON object");
        return std::nullopt;
    }
    // contains() has to come first: doc is const, and operator[] on a const JSON object requires
    // the key to exist.
    if (!doc.contains("version") || doc["version"] != 1) {
        fail(error, "catalog version is not 1");
        return std::nullopt;
    }
    const auto files = doc.find("files");
    const auto entries = doc.find("entries");
    if (files == doc.end() || !files->is_object() || entries == doc.end() || !entries->is_object()) {
        fail(error, "catalog lacks \"files\" or \"entries\"");
        return std::nullopt;
    }
    Catalog catalog;
    for (const auto& [path, info] : files->items()) {
        if (!paths::isSafeRelativePath(path)) {
            fail(error, "unsafe file name refused: " + path);
            return std::nullopt;
        }
        // The tests run from presence to type to value, since get() on a wrong type throws. A size
        // of 0 passes; 5.0 and -1 do not.
        if (!info.is_object() || !info.contains("size") || !info["size"].is_number_integer() ||
            info["size"].get<std::int64_t>() < 0 || !info.contains("sha256") || !info["sha256"].is_string() ||
            !isLowerHex64(info["sha256"].get<std::string>())) {
            fail(error, "bad size or sha256 for file " + path);
            return std::nullopt;
        }
        catalog.files_[path] =
            CatalogFile{path, info["size"].get<std::int64_t>(), info["sha256"].get<std::string>()};
    }
    for (const auto& [key, info] : entries->items()) {
        if (key.empty() || !info.is_object() || !info.contains("type") || !info["type"].is_string() ||
            !info.contains("file") || !info["file"].is_string()) {
            fail(error, "bad entry: " + key);
            return std::nullopt;
        }
        const auto type = parseAssetType(info["type"].get<std::string>());
        if (!type) {
            fail(error, "unknown type of entry " + key);
            return std::nullopt;
        }
        CatalogEntry entry{key, *type, info["file"].get<std::string>(), {}};
        // files_ holds only paths that passed the check above, so this one lookup refuses both
        // undeclared and unsafe names. It also lets collect() use files_.at() without a miss.
        if (!catalog.files_.contains(entry.file)) {
            fail(error, "entry " + key + " names an undeclared or unsafe file: " + entry.file);
            return std::nullopt;
        }
        if (info.contains("deps")) {
            if (!info["deps"].is_array()) {
                fail(error, "deps of " + key + " is not an array");
                return std::nullopt;
            }
            for (const auto& dep : info["deps"]) {
                if (!dep.is_string()) {
                    fail(error, "a dep of " + key + " is not a string");
                    return std::nullopt;
                }
                entry.deps.push_back(dep.get<std::string>());
            }
        }
        catalog.entries_[key] = std::move(entry);
    }
    // A second pass, because a dep may name an entry read later: "a" can depend on "b" before "b"
    // is stored. Cycles are accepted here and ended in collect().
    for (const auto& [key, entry] : catalog.entries_) {
        for (const auto& dep : entry.deps) {
            if (!catalog.entries_.contains(dep)) {
                fail(error, "entry " + key + " depends on unknown key " + dep);
                return std::nullopt;
            }
        }
    }
    if (const auto labels = doc.find("labels"); labels != doc.end()) {
        if (!labels->is_object()) {
            fail(error, "labels is not an object");
            return std::nullopt;
        }
        for (const auto& [name, keys] : labels->items()) {
            if (!keys.is_array()) {
                fail(error, "label " + name + " is not an array");
                return std::nullopt;
            }
            // Created even for an empty array, so label() finds the name and downloadSet() does
            // not report it as unknown.
            auto& list = catalog.labels_[name];
            for (const auto& key : keys) {
                if (!key.is_string() || !catalog.entries_.contains(key.get<std::string>())) {
                    fail(error, "label " + name + " names an unknown key");
                    return std::nullopt;
                }
                list.push_back(key.get<std::string>());
            }
        }
    }
    // Text and hash are of the input as given, so two catalogs that differ only in spacing have
    // different hashes.
    catalog.text_ = std::string(text);
    catalog.hash_ = sha256Hex(text);
    return catalog;
}

// The pointer leads into this catalog's own storage and must not outlive it; null means no such
// key.
const CatalogEntry* Catalog::entry(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const CatalogFile* Catalog::file(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* Catalog::label(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : &it->second;
}

// Walks depth first and puts an entry's file before those of its deps. If a and b share file f and
// depend on each other, starting at a yields f once: b adds no file, and its dep a is already
// seen.
void Catalog::collect(const std::string& key, std::set<std::string>& seenKeys,
                      std::set<std::string>& seenFiles, std::vector<CatalogFile>& out) const {
    // The key is marked before its deps are visited; marking it afterwards would make a cycle
    // recurse without end.
    if (!seenKeys.insert(key).second) {
        return;
    }
    const CatalogEntry* e = entry(key);
    if (!e) {
        return;
    }
    if (seenFiles.insert(e->file).second) {
        out.push_back(files_.at(e->file));
    }
    for (const auto& dep : e->deps) {
        collect(dep, seenKeys, seenFiles, out);
    }
}

// The seen sets span all the names, so a file shared by two of them is listed once, at its first
// place. Unknown names are appended to unknown when it is given, and do not stop the rest.
std::vector<CatalogFile> Catalog::downloadSet(const std::vector<std::string>& names,
                                              std::vector<std::string>* unknown) const {
    std::set<std::string> seenKeys;
    std::set<std::string> seenFiles;
    std::vector<CatalogFile> out;
    for (const auto& name : names) {
        if (entry(name)) {
            collect(name, seenKeys, seenFiles, out);
        } else if (const auto* keys = label(name)) {
            for (const auto& key : *keys) {
                collect(key, seenKeys, seenFiles, out);
            }
        } else if (unknown) {
            unknown->push_back(name);
        }
    }
    return out;
}

std::vector<const CatalogEntry*> Catalog::locate(const std::string& name, AssetType type) const {
    std::vector<const CatalogEntry*> found;
    if (const CatalogEntry* e = entry(name)) {
        // A key of another type gives an empty result; a label of the same name is not tried.
        if (e->type == type) {
            found.push_back(e);
        }
        return found;
    }
    if (const auto* keys = label(name)) {
        for (const auto& key : *keys) {
            const CatalogEntry* e = entry(key);
            // No null check is needed, as parse() refused labels with unknown keys. A key listed
            // twice in a label is returned twice.
            if (e->type == type) {
                found.push_back(e);
            }
        }
    }
    return found;
}

} // namespace engine
