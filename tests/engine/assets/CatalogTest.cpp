/*
 * Checks that the catalog parser accepts a sound document, answers queries about it and refuses
 * damaged ones with a reason. The query tests and the refusal tests share goodCatalog() as their
 * starting point: the first parse it as it stands, the second spoil a fresh copy in one respect.
 * That document must stay valid, because if it stopped parsing, each refusal would still pass but
 * for the wrong cause.
 */
#include "engine/assets/Catalog.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using nlohmann::json;

// The parentheses matter: they give 64 letters, the length of a SHA-256 in hex, while braces would
// make a two-character string.
const std::string kHash(64, 'a');

json fileInfo(int size = 10) {
    return {{"size", size}, {"sha256", kHash}};
}

json goodCatalog() {
    // nlohmann::json sorts object keys, so the dumped text does not keep the order written here.
    // Arrays such as deps and the label's keys do keep theirs.
    return {{"version", 1},
            {"entries",
             {{"Level_1", {{"type", "template"}, {"file", "levels/1.json"}, {"deps", {"Up_1", "Down_1"}}}},
              {"Up_1", {{"type", "sprite"}, {"file", "levels/1_up.png"}}},
              {"Down_1", {{"type", "sprite"}, {"file", "levels/1_down.png"}}},
              {"Level_2", {{"type", "template"}, {"file", "levels/2.json"}, {"deps", {"Up_1"}}}},
              {"DataConfig", {{"type", "table"}, {"file", "config/DataConfig.json"}}}}},
            {"files",
             {{"levels/1.json", fileInfo(1)},
              {"levels/1_up.png", fileInfo(20)},
              {"levels/1_down.png", fileInfo(300)},
              {"levels/2.json", fileInfo(4000)},
              {"config/DataConfig.json", fileInfo(50000)}}},
            {"labels", {{"Source", {"Level_1", "Level_2"}}}}};
}

TEST(Catalog, DownloadSetIsTheUnionOfKeysDepsAndLabelsEachFileOnce) {
    std::string error;
    const auto catalog = engine::Catalog::parse(goodCatalog().dump(), &error);
    ASSERT_TRUE(catalog) << error;
    std::vector<std::string> unknown;
    const auto set = catalog->downloadSet({"Source", "Level_1", "DataConfig", "Nope"}, &unknown);
    std::vector<std::string> paths;
    for (const auto& f : set) {
        paths.push_back(f.path);
    }
    // Source brings Level_1 with its two deps, then Level_2, whose Up_1 is already in the set.
    // Level_1 asked for again adds nothing, and DataConfig comes last. The order follows the
    // request, not the sorted keys, which would put config/ before levels/.
    EXPECT_EQ(paths, (std::vector<std::string>{"levels/1.json", "levels/1_up.png", "levels/1_down.png",
                                               "levels/2.json", "config/DataConfig.json"}));
    EXPECT_EQ(unknown, std::vector<std::string>{"Nope"});
}

TEST(Catalog, LocatesAKeyOnlyForItsOwnTypeAndALabelByItsKeys) {
    const auto catalog = engine::Catalog::parse(goodCatalog().dump(), nullptr);
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->locate("Level_1", engine::AssetType::Template).size(), 1u);
    // A key that exists under another type gives an empty result, just as a missing key does
    // below.
    EXPECT_TRUE(catalog->locate("Level_1", engine::AssetType::Sprite).empty());
    EXPECT_EQ(catalog->locate("Source", engine::AssetType::Template).size(), 2u);
    EXPECT_TRUE(catalog->locate("Missing", engine::AssetType::Template).empty());
}

TEST(Catalog, HashIsTheSha256OfTheExactText) {
    // Written by hand because the digest covers these exact bytes: dump() would put entries before
    // version and change the hash. It also shows that a catalog without labels is accepted.
    const auto catalog = engine::Catalog::parse("{\"version\":1,\"entries\":{},\"files\":{}}", nullptr);
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->hash(), "6f6b62865303a72ca60bb4380ab60785306e59578932c3968c95c42ad5e2369f");
}

// One way to spoil the good document. The name identifies the case in test output, and damage
// edits the document in place.
struct BadCatalog {
    const char* name;
    std::function<void(json&)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCatalog. Without it a failure would not show the readable name.
void PrintTo(const BadCatalog& c, std::ostream* os) {
    *os << c.name;
}

class CatalogRefuses : public ::testing::TestWithParam<BadCatalog> {};

TEST_P(CatalogRefuses, WithAReason) {
    json doc = goodCatalog();
    // The copy belongs to this case alone, so damage never carries over to the next one.
    GetParam().damage(doc);
    std::string error;
    EXPECT_FALSE(engine::Catalog::parse(doc.dump(), &error));
    EXPECT_FALSE(error.empty());
}

// Declares the bad path under files as well as pointing the entry at it. With only the entry
// changed, the path would be refused as undeclared, and the check on its form would go untested.
void renameFile(json& doc, const std::string& bad) {
    doc["files"][bad] = fileInfo();
    doc["entries"]["DataConfig"]["file"] = bad;
}

// Each case leaves the rest of the document valid, so a refusal can be traced to one rule. For
// example, levels/../../outside.json enters one folder and climbs two, ending outside the root
// although it does not start with dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogRefuses,
    ::testing::Values(
        BadCatalog{"parentFolder", [](json& d) { renameFile(d, "../outside.json"); }},
        BadCatalog{"innerParentFolder", [](json& d) { renameFile(d, "levels/../../outside.json"); }},
        BadCatalog{"absolutePath", [](json& d) { renameFile(d, "/etc/passwd"); }},
        BadCatalog{"drivePrefix", [](json& d) { renameFile(d, "C:/x.json"); }},
        BadCatalog{"backslash", [](json& d) { renameFile(d, "levels\\x.json"); }},
        BadCatalog{"undeclaredFile", [](json& d) { d["entries"]["DataConfig"]["file"] = "nowhere.json"; }},
        BadCatalog{"unknownType", [](json& d) { d["entries"]["DataConfig"]["type"] = "script"; }},
        BadCatalog{"unknownDep", [](json& d) { d["entries"]["Level_1"]["deps"].push_back("Ghost"); }},
        BadCatalog{"unknownLabelKey", [](json& d) { d["labels"]["Source"].push_back("Ghost"); }},
        BadCatalog{"upperCaseHash",
                   [](json& d) { d["files"]["levels/1.json"]["sha256"] = std::string(64, 'A'); }},
        BadCatalog{"shortHash", [](json& d) { d["files"]["levels/1.json"]["sha256"] = "abc"; }},
        BadCatalog{"negativeSize", [](json& d) { d["files"]["levels/1.json"]["size"] = -1; }},
        BadCatalog{"wrongVersion", [](json& d) { d["version"] = 2; }},
        BadCatalog{"noFiles", [](json& d) { d.erase("files"); }},
        BadCatalog{"notAnObject", [](json& d) { d = json::array(); }}),
    testsupport::CaseName{});

// The parser has to report broken syntax through its result and the error text; an exception
// escaping from the JSON library would fail this test.
TEST(Catalog, RefusesTextThatIsNotJson) {
    std::string error;
    EXPECT_FALSE(engine::Catalog::parse("{\"version\":1,", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
