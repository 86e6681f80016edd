/*
 * Turns the JSON text of a level recipe into a RecipeBook. loadRecipes reads the file whole and
 * hands the text to parseRecipes together with the file's folder, to which picture paths are
 * joined. Entries are checked in order, and the first bad one ends the parse with a message in
 * book.error. Levels accepted before it stay in the book, so the error has to be looked at before
 * the levels are used. Entry numbers in messages count from 0.
 */
#include "levelgen/Recipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace tools::levelgen {
namespace {

// Accepts 1 to 64 characters. The lambda takes unsigned char because std::isalnum is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
bool isPlainKey(const std::string& key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Judges the path by its text alone, without touching the disk. A ".." component is refused even
// in a/../b.png, which would end up inside again, while a name such as a..b.png passes. A
// backslash is refused because POSIX paths treat it as an ordinary character, so a ".." next to
// one would not show up as a component.
bool isInsideFolder(const std::string& relative) {
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name() ||
        relative.find('\\') != std::string::npos) {
        return false;
    }
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

RecipeBook parseRecipes(const std::string& text, const std::filesystem::path& folder) {
    RecipeBook book;
    // With exceptions switched off, malformed text yields a discarded value instead of a throw and
    // takes the same error path as a wrong shape.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        book.error = "the recipe is not a JSON object with a \"levels\" array";
        return book;
    }
    std::set<std::string> keys;
    for (size_t i = 0; i < doc["levels"].size(); ++i) {
        const nlohmann::json& entry = doc["levels"][i];
        const std::string where = "recipe entry " + std::to_string(i);
        // A missing field falls back to JSON null here, which fails the type test just as a wrong
        // type does.
        if (!entry.is_object() || !entry.value("key", nlohmann::json()).is_string()) {
            book.error = where + ": needs a key";
            return book;
        }
        LevelRecipe recipe;
        recipe.key = entry["key"].get<std::string>();
        if (!isPlainKey(recipe.key)) {
            book.error = where + ": the key \"" + recipe.key + "\" is not a plain name";
            return book;
        }
        // One set covers picture pairs and generated levels alike, so the two cannot share a key.
        if (!keys.insert(recipe.key).second) {
            book.error = where + ": the key " + recipe.key + " appears twice";
            return book;
        }
        if (entry.contains("up") || entry.contains("down")) {
            // An authored pair: picture files beside the recipe, never outside its folder.
            const auto up = entry.value("up", nlohmann::json());
            const auto down = entry.value("down", nlohmann::json());
            if (!up.is_string() || !down.is_string() || !isInsideFolder(up.get<std::string>()) ||
                !isInsideFolder(down.get<std::string>())) {
                book.error = where + " (" + recipe.key +
                             "): up and down must be relative paths inside the recipe folder";
                return book;
            }
            recipe.upPicture = folder / up.get<std::string>();
            recipe.downPicture = folder / down.get<std::string>();
            book.levels.push_back(recipe);
            // A pair needs none of the generator's fields; a theme or seed in such an entry is
            // ignored.
            continue;
        }
        if (!entry.value("theme", nlohmann::json()).is_string() ||
            !entry.value("seed", nlohmann::json()).is_number_unsigned() ||
            !entry.value("differences", nlohmann::json()).is_number_integer() ||
            !entry.value("difficulty", nlohmann::json()).is_number()) {
            book.error = where + " (" + recipe.key + "): needs theme, seed, differences and difficulty";
            return book;
        }
        recipe.seed = entry["seed"].get<std::uint64_t>();
        recipe.differences = entry["differences"].get<int>();
        recipe.difficulty = entry["difficulty"].get<double>();
        // The theme has to be known before the backdrop is checked, since the upper limit comes
        // from that theme's list: three backdrops allow 0..2.
        if (!parseTheme(entry["theme"].get<std::string>(), recipe.theme)) {
            book.error = where + ": unknown theme \"" + entry["theme"].get<std::string>() + "\"";
            return book;
        }
        if (entry.contains("backdrop")) {
            const auto& backdrop = entry["backdrop"];
            if (!backdrop.is_number_integer() || backdrop.get<int>() < 0 ||
                backdrop.get<int>() >= backdropCount(recipe.theme)) {
                book.error = where + " (" + recipe.key + "): backdrop must be 0.." +
                             std::to_string(backdropCount(recipe.theme) - 1) + " for " +
                             themeName(recipe.theme);
                return book;
            }
            recipe.backdrop = backdrop.get<int>();
        }
        if (recipe.differences < 1 || recipe.differences > 12 || recipe.difficulty < 0 ||
            recipe.difficulty > 1) {
            book.error = where + " (" + recipe.key + "): differences must be 1..12 and difficulty 0..1";
            return book;
        }
        book.levels.push_back(recipe);
    }
    return book;
}

RecipeBook loadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        RecipeBook book;
        book.error = file.string() + ": cannot open the recipe file";
        return book;
    }
    std::ostringstream text;
    text << in.rdbuf();
    RecipeBook book = parseRecipes(text.str(), file.parent_path());
    if (!book.ok()) {
        book.error = file.string() + ": " + book.error;
    }
    return book;
}

} // namespace tools::levelgen
