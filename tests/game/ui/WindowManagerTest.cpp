/*
 * Asks the window manager for windows, opens and closes them, and checks the result through
 * sibling order, raycast hits, colours and log lines. A request looks up a template by name,
 * copies it into the container of its layer, wakes the window and keeps it in the caller's cache,
 * which answers later requests. Most tests use small templates written here; two load the authored
 * ones. The behaviour registry, the tweens and the template library are shared between tests, so
 * each registers its behaviours before instantiating a layout, fetches the manager after that, and
 * stops the tweens before its scene goes away.
 */
#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycast.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/content/ContentBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/daily/DailyBehaviours.h"
#include "game/play/GameWindow.h"
#include "game/shell/StartBehaviours.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using VantyrGame::ObjectArray;
using VantyrGame::UIManager;
using VantyrGame::WindowBase;

// A window that counts its wake-ups and openings.
class CountingWindow : public WindowBase {
public:
    int awakened = 0;
    int opened = 0;
    // The base version is not called, yet tests read _mainObj and _maskObj on this class, so
    // binding the children must not depend on this override.
    void AwakeWindow() override { ++awakened; }
    // Counts first, then lets the base class do the real opening, so IsOpen() and the visible
    // children behave as in any other window.
    void OpenWindow(const ObjectArray& par = {}) override {
        ++opened;
        WindowBase::OpenWindow(par);
    }
};

// A second window class, to put a template of the wrong class in front of an accessor.
class OtherWindow : public WindowBase {};

// Builds the JSON of a full-canvas window with a backdrop and a 600 by 400 body. Both carry an
// Image so that a raycast can hit them. The arguments are pasted in unescaped, so they must not
// contain quotes or backslashes.
std::string windowTemplate(const std::string& name, const std::string& type, int layer) {
    return R"({ "template": ")" + name + R"(", "root": { "name": ")" + name +
           R"(", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "components": [ { "type": ")" +
           type + R"(", "layer": )" + std::to_string(layer) + R"( } ],
             "children": [
               { "name": "obj_Mask", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "components": [ { "type": "Image", "color": "#0B1A2A80" } ] },
               { "name": "obj_Main", "size": [600, 400], "components": [ { "type": "Image" } ] } ] } })";
}

// Four full-canvas layers with the flash image as the last sibling, which puts it in front of
// every window. The layer nodes have no Image, so an empty layer gives a raycast nothing to hit.
constexpr const char* GameLayout = R"({ "template": "GameTest", "root": {
  "name": "Game", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "components": [ { "type": "UIManager" } ],
  "children": [
    { "name": "Layer0", "anchorMin": [0, 0], "anchorMax": [1, 1] },
    { "name": "Layer1", "anchorMin": [0, 0], "anchorMax": [1, 1] },
    { "name": "Layer2", "anchorMin": [0, 0], "anchorMax": [1, 1] },
    { "name": "Layer3", "anchorMin": [0, 0], "anchorMax": [1, 1] },
    { "name": "img_ShakeEffect", "anchorMin": [0, 0], "anchorMax": [1, 1], "active": false,
      "components": [ { "type": "Image" } ] } ] } })";

// A parse error is reported with its first message, but the check is not fatal, so the result is
// returned either way.
std::shared_ptr<const engine::Template> parsed(const std::string& text) {
    auto result = engine::Template::parse(text, "test");
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    return result.result;
}

// The window manager on a game layout of its own, with small window templates.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        // Templates name their components as text, so both test classes must be registered under
        // these names before a window is made from them.
        engine::BehaviourRegistry::add<CountingWindow>("CountingWindow");
        engine::BehaviourRegistry::add<OtherWindow>("OtherWindow");
        // Clears tweens left by an earlier test. It has to come before the layout is instantiated,
        // because that starts the wake-up flash.
        engine::Tweens::killAll();
        parsed(GameLayout)->instantiate(scene);
        manager = UIManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Replaces the manager's template list. Alpha and Beta share layer 1 so their order can be
        // compared; Gamma has another class to provoke a mismatch.
        manager->uesObjects = {parsed(windowTemplate("Alpha", "CountingWindow", 1)),
                               parsed(windowTemplate("Beta", "CountingWindow", 1)),
                               parsed(windowTemplate("Gamma", "OtherWindow", 2))};
    }
    // Runs while the scene member still exists, so no tween is left pointing at its nodes.
    void TearDown() override { engine::Tweens::killAll(); }

    // The cache is passed by reference and filled by the manager, so each window name needs a
    // cache of its own.
    CountingWindow* ask(const char* name, engine::ComponentRef<CountingWindow>& cache) {
        return manager->GetOrCreateWindow(cache, name);
    }

    // Advances the tweens in fixed steps of 0.05 without waiting for real time. Float rounding may
    // add one step beyond the time asked for.
    static void runTweens(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            engine::Tweens::update(0.05f, 0.05f);
        }
    }

    engine::Scene scene;
    UIManager* manager = nullptr;
    engine::ComponentRef<CountingWindow> alpha;
    engine::ComponentRef<CountingWindow> beta;
};

TEST_F(WindowManagerTest, AskingTwiceGivesTheSameWindowWokenOnce) {
    CountingWindow* first = ask("Alpha", alpha);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ask("Alpha", alpha), first);
    EXPECT_EQ(first->awakened, 1);
    EXPECT_EQ(first->opened, 0) << "asking for a window never opens it";
}

TEST_F(WindowManagerTest, WindowFillsTheContainerOfItsLayer) {
    CountingWindow* window = ask("Alpha", alpha);
    ASSERT_NE(window, nullptr);
    engine::Node& root = window->node();
    EXPECT_EQ(root.parent(), manager->windowLayers[1].get());
    EXPECT_EQ(root.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(root.anchorMax(), (engine::Vec2{1, 1}));
    // With anchors at the corners, zero offsets make the window exactly as large as its container,
    // here the 1080 by 1920 canvas.
    EXPECT_EQ(root.offsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(root.offsetMax(), (engine::Vec2{0, 0}));
    EXPECT_EQ(root.size(), (engine::Vec2{1080, 1920}));
}

TEST_F(WindowManagerTest, AskingAgainBringsAnOpenWindowToTheFrontWithoutReopeningIt) {
    CountingWindow* a = ask("Alpha", alpha);
    CountingWindow* b = ask("Beta", beta);
    ASSERT_TRUE(a && b);
    a->OpenWindow();
    b->OpenWindow();
    // Both windows are in the same layer, so the higher sibling index is the one in front.
    EXPECT_LT(a->node().siblingIndex(), b->node().siblingIndex());

    // This request is answered from the cache, yet it still moves the window to the end of its
    // siblings. The opened count staying at 1 shows that the move is not a second opening.
    EXPECT_EQ(ask("Alpha", alpha), a);
    EXPECT_GT(a->node().siblingIndex(), b->node().siblingIndex());
    EXPECT_EQ(a->opened, 1);
    EXPECT_TRUE(a->IsOpen());
    // The window in front is the one a tap in the middle of the screen reaches.
    EXPECT_TRUE(engine::ui::raycast(scene, {540, 960})->isChildOf(a->node()));
}

TEST_F(WindowManagerTest, MissingTemplateIsLoggedWithItsNameAndGivesNoWindow) {
    // The capture must exist before the request, or the error line would be missed.
    engine::LogCapture log;
    engine::ComponentRef<CountingWindow> cache;
    EXPECT_EQ(manager->GetOrCreateWindow(cache, "NoSuchWindow"), nullptr);
    EXPECT_TRUE(log.contains("找不到对应的Prefab,PrefabName:NoSuchWindow", engine::LogLevel::Error));
    EXPECT_EQ(manager->GetWindowTemplate("alpha"), nullptr) << "names match exactly";
}

TEST_F(WindowManagerTest, TemplateOfAnotherWindowClassGivesNoWindowAndLeavesNoCopy) {
    engine::LogCapture log;
    engine::ComponentRef<CountingWindow> cache;
    EXPECT_EQ(manager->GetOrCreateWindow(cache, "Gamma"), nullptr);
    EXPECT_TRUE(log.contains("Gamma", engine::LogLevel::Error));
    // The rejected copy may stay in the scene until the frame ends, so the search for it comes
    // after this call.
    scene.endFrame();
    EXPECT_EQ(scene.find("Gamma"), nullptr);
}

TEST_F(WindowManagerTest, ClosedWindowHidesContentAndBackdropAndStaysAlive) {
    CountingWindow* window = ask("Alpha", alpha);
    ASSERT_NE(window, nullptr);
    window->OpenWindow();
    window->CloseWindow();
    EXPECT_FALSE(window->_mainObj->activeSelf());
    EXPECT_FALSE(window->_maskObj->activeSelf());
    // Closing hides the two children and leaves the root active, which is why the cached window
    // can be handed out again.
    EXPECT_TRUE(window->node().activeSelf());
    EXPECT_EQ(ask("Alpha", alpha), window);
}

TEST_F(WindowManagerTest, FlashFadesOutAndNeverCatchesTouches) {
    engine::Image& flash = *manager->shakeEffect;
    // The wake-up flash of the scene start is on at once.
    EXPECT_TRUE(flash.node().activeSelf());
    EXPECT_FLOAT_EQ(flash.color().a, 1.0f);
    ask("Alpha", alpha)->OpenWindow();
    // Long enough for the wake-up flash to finish fading.
    runTweens(0.6f);
    EXPECT_FLOAT_EQ(flash.color().a, 0.0f);
    EXPECT_TRUE(flash.node().activeSelf()) << "left active at alpha 0";
    // The flash is still active in front of the window, so a hit inside the window proves that
    // touches pass through it.
    engine::Node* hit = engine::ui::raycast(scene, {540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isChildOf(alpha->node()));
}

TEST_F(WindowManagerTest, SecondFlashStartsAgainFromOpaqueWhite) {
    engine::Image& flash = *manager->shakeEffect;
    manager->ShakeEffect(0.0f, 0.5f);
    // Stops partway through the first fade, so the next call has an unfinished tween to replace.
    runTweens(0.3f);
    EXPECT_LT(flash.color().a, 1.0f);
    manager->ShakeEffect(0.08f, 0.15f);
    // No tween update has run since the second call, so the colour was reset by the call itself.
    EXPECT_EQ(flash.color(), (engine::Color{1, 1, 1, 1}));
    // No window is open, so the opaque flash is the only Image that could be hit.
    EXPECT_EQ(engine::ui::raycast(scene, {540, 960}), nullptr);
}

TEST_F(WindowManagerTest, HiddenPageIsTransparentAndLetsTouchesThrough) {
    CountingWindow* window = ask("Alpha", alpha);
    window->OpenWindow();
    // Layer 3 lies over the window's layer 1 and the page gets a full-canvas Image, so it would
    // take the tap if hiding it changed only its look.
    engine::Node& pageNode = manager->windowLayers[3]->addChild("page");
    pageNode.setAnchors({0, 0}, {1, 1});
    pageNode.add<engine::Image>();
    auto& page = pageNode.add<VantyrGame::UIPage>();
    // Init alone leaves the page hidden; Show() has to follow before it can be seen or touched.
    page.Init({});
    EXPECT_FLOAT_EQ(page.group->alpha(), 0.0f);
    EXPECT_TRUE(engine::ui::raycast(scene, {540, 960})->isChildOf(window->node()));
    page.Show();
    EXPECT_FLOAT_EQ(page.group->alpha(), 1.0f);
    EXPECT_EQ(engine::ui::raycast(scene, {540, 960}), &pageNode);
}

// The real main window template: it exists hidden after its first request.
TEST(MainWindowCreation, FirstRequestLeavesTheMainWindowClosed) {
    VantyrGame::RegisterUIBehaviours();
    VantyrGame::RegisterDailyBehaviours();
    VantyrGame::Games::RegisterActivityBehaviours();
    auto& library = engine::TemplateLibrary::shared();
    // The library is shared, so the folder is set here and not taken from whichever test ran
    // before.
    library.setFolder(testsupport::sourceDir() / "content" / "templates");
    engine::Scene scene;
    auto layout = library.find("Game");
    ASSERT_NE(layout, nullptr);
    layout->instantiate(scene);
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    VantyrGame::MainWindow* window = manager->GetMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_mainObj->activeSelf());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(manager->GetMainWindow(), window);
    // The argument chooses the tab to show, which nowMainUIType reports below.
    window->OpenWindow({VantyrGame::MainUIType::Home});
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->nowMainUIType, VantyrGame::MainUIType::Home);
    // The scene is local to this test, so its tweens are stopped before it is destroyed.
    engine::Tweens::killAll();
}

} // namespace

namespace {

// Every authored template reads with the game's behaviours, and every window the shell's
// accessors make binds all its children.
TEST(AuthoredTemplates, ReadAndTheShellWindowsBind) {
    // The check reads every template in the folder, so the behaviours of all these modules must be
    // known before it starts.
    VantyrGame::RegisterCoreBehaviours();
    VantyrGame::registerContentBehaviours();
    VantyrGame::RegisterStartBehaviours();
    VantyrGame::RegisterUIBehaviours();
    VantyrGame::RegisterDailyBehaviours();
    VantyrGame::Games::RegisterActivityBehaviours();
    VantyrGame::Games::RegisterPlayBehaviours();
    const auto folder = testsupport::sourceDir() / "content" / "templates";
    const auto problems = engine::checkAllTemplates(folder);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    engine::TemplateLibrary::shared().setFolder(folder);
    engine::Scene scene;
    // Placed before the layout is instantiated so that lines logged while it wakes are searched
    // too.
    engine::LogCapture log;
    engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
    UIManager& manager = *UIManager::Instance();
    EXPECT_NE(manager.GetMainWindow(), nullptr);
    EXPECT_NE(manager.GetSettingWindow(), nullptr);
    EXPECT_NE(manager.GetSecondaryConfirmationWindow(), nullptr);
    EXPECT_NE(manager.GetSureConfirmeWindow(), nullptr);
    EXPECT_NE(manager.GetConfirmWindow(), nullptr);
    EXPECT_NE(manager.GetWithoutNetworkWindow(), nullptr);
    // A window can be returned and still have logged a problem, so the log is searched for binding
    // messages as well as the pointers being checked.
    for (const auto& [level, line] : log.lines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("BindError"), std::string::npos) << line;
    }
    engine::Tweens::killAll();
}

} // namespace

namespace {

// A confirm window whose template lacks its message text.
TEST(WindowBinding, TemplateLackingAChildGivesNoWindowAndTheGameGoesOn) {
    VantyrGame::RegisterUIBehaviours();
    VantyrGame::RegisterDailyBehaviours();
    VantyrGame::Games::RegisterActivityBehaviours();
    engine::Scene scene;
    parsed(GameLayout)->instantiate(scene);
    UIManager& manager = *UIManager::Instance();
    // The helper's template has only obj_Mask and obj_Main, so binding fails at txt_Content
    // although the class and the name are right.
    manager.uesObjects = {parsed(windowTemplate("ConfirmWindow", "ConfirmWindow", 3))};
    engine::LogCapture log;
    EXPECT_EQ(manager.GetConfirmWindow(), nullptr);
    EXPECT_TRUE(log.contains("child 'txt_Content'", engine::LogLevel::Error));
    scene.endFrame();
    // Counted after the frame ends, when the half-bound copy has left its layer.
    EXPECT_EQ(manager.windowLayers[3]->childCount(), 0u);
    // The failed request left no window to reuse, so this one must fail in the same orderly way.
    EXPECT_EQ(manager.GetConfirmWindow(), nullptr) << "asked again, still none, still no crash";
    engine::Tweens::killAll();
}

} // namespace
