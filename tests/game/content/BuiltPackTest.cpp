#include "engine/assets/AssetSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/BehaviourRegistry.h"

#include "TempFolder.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

/// Stands in for a level behaviour the play code registers, when it has not.
class LevelStandIn : public engine::Component {
public:
    // Ignores its data: the test needs the type to exist, not to work.
    void deserialize(const nlohmann::json&) override {}
};

/// The pack this build made, loaded the way the game loads it: through its file URL.
TEST(BuiltPack, EveryKeyLoadsInPlaceWithNothingToDownload) {
    for (const char* type : {"DifferenceClickArea", "DifferentClicker"}) {
        // Behaviours that are already registered in this process are kept.
        if (!engine::BehaviourRegistry::contains(type)) {
            engine::BehaviourRegistry::add<LevelStandIn>(type);
        }
    }
    // Declared before the asset system, so the folder outlives it when the test ends.
    const testsupport::TempFolder scratch("diff-built-pack-cache");
    const fs::path cache = scratch / "AssetCache";
    engine::AssetSystem assets(cache);
    assets.setContentAddress(engine::defaultContentBase() + "/Difference/0.1.0/Google");
    ASSERT_EQ(engine::defaultContentBase(), "file://" + (testsupport::binaryDir() / "pack").string());

    auto init = assets.initialize();
    assets.wait(init);
    ASSERT_TRUE(init.succeeded()) << init.error();
    auto size = assets.getDownloadSize({"Source", "DataConfig", "LocalizationConfig"});
    assets.wait(size);
    ASSERT_TRUE(size.succeeded()) << size.error();
    EXPECT_EQ(size.result(), 0);

    const auto catalogText =
        engine::paths::readFile(testsupport::binaryDir() / "pack/Difference/0.1.0/Google/catalog.json");
    ASSERT_TRUE(catalogText);
    const auto catalog = engine::Catalog::parse(*catalogText, nullptr);
    ASSERT_TRUE(catalog);
    int templates = 0;
    const auto document = nlohmann::json::parse(*catalogText);
    for (const auto& [key, entry] : document["entries"].items()) {
        const auto type = engine::parseAssetType(entry["type"].get<std::string>());
        ASSERT_TRUE(type) << key;
        auto load = assets.load(key, *type);
        assets.wait(load);
        ASSERT_TRUE(load.succeeded()) << key << ": " << load.error();
        if (*type == engine::AssetType::Template) {
            ++templates;
            EXPECT_EQ(load.result()->sprites.size(), 2u) << key;
            EXPECT_EQ(load.result()->tmpl->rootType(), "DifferenceClickArea") << key;
        }
        // Released in each round, so the handles do not pile up over the whole pack.
        load.release();
    }
    // Keeps the template checks from passing merely because the pack has no templates.
    EXPECT_GT(templates, 0);
    EXPECT_FALSE(fs::exists(cache / "files"));
}

} // namespace
