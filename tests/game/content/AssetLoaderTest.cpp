/*
 * Checks how AssetLoader shares, replaces and releases load operations by name, and how
 * SrpiteLoadAsyncExtension puts the loaded sprites on images. Each test begins with a pack from a
 * loopback server already downloaded into the cache. Asynchronous loads finish while runUntil runs
 * frames, so whatever is checked before the first frame shows what the call did by itself. Both
 * classes keep static state, read here through cacheHandles, useSprites and syncHandle, and the
 * fixture installs a new asset system for each test.
 */
#include "game/content/AssetLoader.h"
#include "game/content/SrpiteLoadAsyncExtension.h"

#include "ContentFixture.h"

#include "engine/ui/Image.h"

namespace {

using contenttest::ContentTest;
using VantyrGame::AssetLoader;
using VantyrGame::SrpiteLoadAsyncExtension;

class AssetLoaderTest : public ContentTest {
protected:
    void SetUp() override {
        // The base must run first: it publishes the pack and installs the asset system that
        // warmCache downloads through.
        ContentTest::SetUp();
        warmCache();
    }
    // The scene owns the node, so the reference holds until the node is destroyed or TearDown
    // drops the scene.
    engine::Image& newImage(const std::string& name) { return scene_->createRoot(name).add<engine::Image>(); }
};

TEST_F(AssetLoaderTest, RequestsForOneNameShareOneOperation) {
    // Both requests are made before any frame runs, so the second meets an operation still cached
    // under the name.
    auto first = AssetLoader::LoadAssetAsync("Level_1", engine::AssetType::Template);
    auto second = AssetLoader::LoadAssetAsync("Level_1", engine::AssetType::Template);
    int completions = 0;
    first.onCompleted([&](const auto&) { ++completions; });
    second.onCompleted([&](const auto&) { ++completions; });
    ASSERT_TRUE(runUntil([&] { return first.isDone(); }));
    // No frame runs between the wait on the first handle and this check, so the two must finish
    // together.
    EXPECT_TRUE(second.isDone());
    EXPECT_EQ(completions, 2);
    ASSERT_TRUE(first.succeeded()) << first.error();
    EXPECT_EQ(first.result(), second.result());
    EXPECT_EQ(AssetLoader::cacheHandles().count("Level_1"), 1u);
}

// The loads are the asset system's: a replaced system (a test's own, a restarted game's) never
// hands out an operation of the one before, whose workers and cache are gone.
TEST_F(AssetLoaderTest, AReplacedAssetSystemStartsWithoutTheLoadsOfTheOldOne) {
    auto first = AssetLoader::LoadAssetAsync("Level_1", engine::AssetType::Template);
    ASSERT_TRUE(runUntil([&] { return first.isDone(); }));
    ASSERT_EQ(AssetLoader::cacheHandles().count("Level_1"), 1u);
    resetAssets();
    EXPECT_TRUE(AssetLoader::cacheHandles().empty());
    // The new system knows no catalog yet, so it has to be initialized again even though the cache
    // folder is the same.
    warmCache();
    auto again = AssetLoader::LoadAssetAsync("Level_1", engine::AssetType::Template);
    ASSERT_TRUE(runUntil([&] { return again.isDone(); }));
    EXPECT_TRUE(again.succeeded()) << again.error();
    EXPECT_NE(again.result(), first.result()) << "loaded again by the new system";
}

TEST_F(AssetLoaderTest, AReleasedOperationIsReplacedByANewLoad) {
    // A missing key gives a finished, failed operation and no exception.
    auto first = AssetLoader::LoadAsset("DataConfigMissing", engine::AssetType::Table);
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(first.succeeded());
    auto audio = AssetLoader::LoadAudioAssetAsync("Levels/Level_2/up");
    AssetLoader::Release(audio);
    EXPECT_FALSE(audio.valid());
    // The same key is now asked for as a sprite. Had the released audio operation stayed under the
    // name, this request would share it and not start its own.
    auto again = AssetLoader::LoadAssetAsync("Levels/Level_2/up", engine::AssetType::Sprite);
    EXPECT_TRUE(again.valid());
    ASSERT_TRUE(runUntil([&] { return again.isDone(); }));
    EXPECT_TRUE(again.succeeded()) << again.error();
    AssetLoader::ReleaseAllHandles();
    // Release empties the handle it is given, whereas ReleaseAllHandles leaves the caller's own
    // handle valid.
    EXPECT_TRUE(again.valid());
}

TEST_F(AssetLoaderTest, BlockingLoadReturnsAFinishedOperation) {
    auto handle = AssetLoader::LoadAsset("Levels/Level_3/down", engine::AssetType::Sprite);
    // No frame has run, so the call itself waited for the load.
    ASSERT_TRUE(handle.isDone());
    ASSERT_TRUE(handle.succeeded()) << handle.error();
    EXPECT_EQ(handle.result()->sprite->width(), 64);
}

TEST_F(AssetLoaderTest, SceneLoadLogsItsNameAndUnloadReleases) {
    pack_.addFile("scenes/Game.json", R"({"scene":"Game"})");
    pack_.addEntry("Game", "scene", "scenes/Game.json");
    server_.publish(pack_);
    // The scene is published after SetUp had already read the catalog, so a new system is needed
    // to pick up the added entry.
    resetAssets();
    auto update = engine::AssetSystem::instance().updateCatalogs({});
    ASSERT_TRUE(runUntil([&] { return update.isDone(); }));
    auto scene = AssetLoader::LoadSceneAsync("Game");
    // The name is logged at the request, before any frame.
    EXPECT_TRUE(log_.contains("Game"));
    ASSERT_TRUE(runUntil([&] { return scene.isDone(); }));
    ASSERT_TRUE(scene.succeeded()) << scene.error();
    EXPECT_EQ(scene.result()->document["scene"], "Game");
    auto unload = AssetLoader::UnLoadSceneAsync(scene, true);
    EXPECT_TRUE(unload.succeeded());
    // Unloading empties the caller's handle as well, so the scene's result must be read before
    // this point.
    EXPECT_FALSE(scene.valid());
}

TEST_F(AssetLoaderTest, TwoAsyncSpriteRequestsAtOnceBothGetTheSpriteAndOneCacheEntry) {
    auto& a = newImage("A");
    auto& b = newImage("B");
    int calls = 0;
    // The two entry points are called for one key before a frame runs; both images must end up
    // with the same sprite object.
    SrpiteLoadAsyncExtension::LoadSpriteAsync(&a, "Levels/Level_1/up", [&](const auto&) { ++calls; });
    SrpiteLoadAsyncExtension::LoadActivitySpriteAsync(&b, "Levels/Level_1/up", [&](const auto&) { ++calls; });
    ASSERT_TRUE(runUntil([&] { return calls == 2; }));
    ASSERT_NE(a.sprite(), nullptr);
    EXPECT_EQ(a.sprite(), b.sprite());
    EXPECT_EQ(SrpiteLoadAsyncExtension::useSprites().count("Levels/Level_1/up"), 1u);
    EXPECT_EQ(AssetLoader::cacheHandles().count("Levels/Level_1/up"), 1u);
}

TEST_F(AssetLoaderTest, ASpriteAlreadyLoadedIsSetAtOnceWithoutALoad) {
    int calls = 0;
    // Without an image the call still loads the sprite and stores it for later requests.
    SrpiteLoadAsyncExtension::LoadSpriteAsync(nullptr, "Levels/Level_1/down", [&](const auto&) { ++calls; });
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    server_.resetCounts();
    auto& image = newImage("Later");
    std::shared_ptr<engine::Sprite> given;
    SrpiteLoadAsyncExtension::LoadSpriteAsync(&image, "Levels/Level_1/down",
                                              [&](const auto& s) { given = s; });
    ASSERT_NE(given, nullptr) << "called back before any frame";
    EXPECT_EQ(image.sprite(), given);
}

TEST_F(AssetLoaderTest, AFailedAsyncSpriteLoadChangesNothing) {
    auto& image = newImage("Keep");
    bool called = false;
    SrpiteLoadAsyncExtension::LoadSpriteAsync(&image, "Levels/None/up", [&](const auto&) { called = true; });
    // The handle is copied out of the cache to follow the load, since the callback is not expected
    // to signal a failure.
    const auto handle = AssetLoader::cacheHandles().at("Levels/None/up");
    ASSERT_TRUE(runUntil([&] { return handle.isDone(); }));
    // Two more frames give a late callback the chance to show up.
    runFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(image.sprite(), nullptr);
    EXPECT_EQ(SrpiteLoadAsyncExtension::useSprites().count("Levels/None/up"), 0u);
}

TEST_F(AssetLoaderTest, AnImageDestroyedWhileItsSpriteLoadsIsLeftAlone) {
    auto& node = scene_->createRoot("Gone");
    auto& image = node.add<engine::Image>();
    std::shared_ptr<engine::Sprite> given;
    SrpiteLoadAsyncExtension::LoadSpriteAsync(&image, "Levels/Level_2/down",
                                              [&](const auto& s) { given = s; });
    // Destroyed before any frame could deliver the sprite. The callback must still receive it, but
    // the image reference is dangling from here on and must not be used.
    node.destroy();
    ASSERT_TRUE(runUntil([&] { return given != nullptr; }));
}

TEST_F(AssetLoaderTest, SyncSpriteLoadsReleaseThePreviousOne) {
    auto& image = newImage("Postcard");
    SrpiteLoadAsyncExtension::LoadSpriteSync(&image, "Levels/Level_3/up");
    ASSERT_NE(image.sprite(), nullptr);
    // A copy of the one handle kept for synchronous loads. The next synchronous load releases the
    // operation, which makes this copy invalid too.
    const auto first = SrpiteLoadAsyncExtension::syncHandle();
    EXPECT_TRUE(first.valid());
    SrpiteLoadAsyncExtension::LoadSpriteSync(&image, "Levels/Level_3/down");
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(image.sprite()->key(), "Levels/Level_3/down");
    SrpiteLoadAsyncExtension::LoadSpriteSync(&image, "Levels/Nothing/up");
    // A failed synchronous load clears the image and does not keep the sprite of Level_3/down.
    EXPECT_EQ(image.sprite(), nullptr);
}

} // namespace
