#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a catalog key holds.
enum class AssetType { Template, Sprite, Audio, Table, Scene };

/// "template", "sprite", "audio", "table" or "scene".
std::string_view assetTypeName(AssetType type);
std::optional<AssetType> parseAssetType(std::string_view name);

/// A file of the pack: its path relative to the content address, byte size and SHA-256.
struct CatalogFile {
    std::string path;
    std::int64_t size = 0;
    std::string sha256;

    bool operator==(const CatalogFile&) const = default;
};

/// One key of the catalog.
struct CatalogEntry {
    std::string key;
    AssetType type = AssetType::Table;
    std::string file;
    std::vector<std::string> deps;
};

/// A parsed, validated catalog: immutable once made, shared between threads read-only.
class Catalog {
public:
    /// Parses catalog text; none (with `error` set) when it is not valid JSON of the agreed
    /// format, names an unsafe or undeclared file, or refers to unknown keys.
    static std::optional<Catalog> parse(std::string_view text, std::string* error);

    /// SHA-256 (lower-case hex) of the exact text the catalog was parsed from.
    const std::string& hash() const { return hash_; }
    const std::string& text() const { return text_; }

    const CatalogEntry* entry(const std::string& key) const;
    const CatalogFile* file(const std::string& path) const;
    /// The keys under a label, or none when there is no such label.
    const std::vector<std::string>* label(const std::string& name) const;

    /// The files a set of names needs, each once, in first-seen order: a name is a key (its
    /// file and, recursively, its deps' files) or a label (all its keys). Unknown names are
    /// put into `unknown` when given.
    std::vector<CatalogFile> downloadSet(const std::vector<std::string>& names,
                                         std::vector<std::string>* unknown = nullptr) const;

    /// The entries a name stands for with the given type: the key itself, or a label's keys.
    std::vector<const CatalogEntry*> locate(const std::string& name, AssetType type) const;

private:
    void collect(const std::string& key, std::set<std::string>& seenKeys, std::set<std::string>& seenFiles,
                 std::vector<CatalogFile>& out) const;

    std::string text_;
    std::string hash_;
    std::map<std::string, CatalogEntry> entries_;
    std::map<std::string, CatalogFile> files_;
    std::map<std::string, std::vector<std::string>> labels_;
};

} // namespace engine
