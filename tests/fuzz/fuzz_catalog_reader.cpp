// The catalog reader: any text is a catalog or a refusal with a reason, never a crash. A
// catalog it accepts names only safe, declared files, answers every query about its own
// keys and labels, and reads back from its own text to the same catalog.
#include "engine/assets/Catalog.h"
#include "engine/platform/Paths.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every query a download or a load makes, over every name the text could hold.
void queryAll(const engine::Catalog& catalog, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        for (const engine::CatalogFile& file : catalog.downloadSet({name})) {
            if (!engine::paths::isSafeRelativePath(file.path) || catalog.file(file.path) == nullptr ||
                file.size < 0) {
                std::abort();
            }
        }
        for (engine::AssetType type :
             {engine::AssetType::Template, engine::AssetType::Sprite, engine::AssetType::Audio,
              engine::AssetType::Table, engine::AssetType::Scene}) {
            for (const engine::CatalogEntry* entry : catalog.locate(name, type)) {
                if (entry->type != type || catalog.file(entry->file) == nullptr) {
                    std::abort();
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto catalog = engine::Catalog::parse(text, &error);
    if (!catalog) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (catalog->text() != text || catalog->hash().size() != 64) {
        std::abort();
    }
    // The names to ask for: those that stand in the text, cut at quotes, and a few others.
    std::vector<std::string> names{"", "Source", "Level_1", "catalog.json"};
    for (std::size_t at = text.find('"'); at != std::string::npos;) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) {
            break;
        }
        names.push_back(text.substr(at + 1, end - at - 1));
        at = text.find('"', end + 1);
    }
    queryAll(*catalog, names);
    std::string again;
    if (!engine::Catalog::parse(catalog->text(), &again)) {
        std::abort();
    }
    return 0;
}
