// Every text of every window template, in both languages, laid out at its box and font as the
// game draws it: each fits its box (after shrinking to fit) and each of its characters has a
// glyph in its font. The windows are made from the authored templates and filled by their own
// set-up with the texts of the built content pack.

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/config/ConfigJson.h"
#include "game/config/GameCulture.h"
#include "game/content/ContentBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/daily/DailyBehaviours.h"
#include "game/play/GameWindow.h"
#include "game/shell/GameManager.h"
#include "game/shell/StartBehaviours.h"
#include "game/ui/TextService.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowBase.h"

#include "TempFolder.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path sourceFolder() {
    return testsupport::sourceDir();
}

fs::path packedConfigFolder() {
    return testsupport::binaryDir() / "pack/Difference/0.1.0/Google/config";
}

// The templates that are scenes or markers rather than windows are laid out all the same.
std::vector<std::string> templateNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(sourceFolder() / "content" / "templates")) {
        if (entry.path().extension() == ".json") {
            names.insert(entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

class WindowTextsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        renderer_ = engine::Renderer::openOffscreen();
        ASSERT_NE(renderer_, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<testsupport::TempFolder>(std::string("diff-texts-") + info->name());
        previousFolder_ = engine::paths::dataFolder();
        engine::paths::setDataFolder(scratch_->path());
        VantyrGame::GameCulture::SetCultureOverride(GetParam());
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::registerContentBehaviours();
        VantyrGame::RegisterStartBehaviours();
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
        engine::TemplateLibrary::shared().setFolder(sourceFolder() / "content" / "templates");

        const auto data = engine::paths::readFile(packedConfigFolder() / "DataConfig.json");
        const auto texts = engine::paths::readFile(packedConfigFolder() / "LocalizationConfig.json");
        ASSERT_TRUE(data && texts) << "the build packs the configuration into " << packedConfigFolder();
        auto localization = VantyrGame::LoadLocalizationConfig(*texts);
        ASSERT_NE(localization, nullptr);
        manager_ = &VantyrGame::GameManager::Create(scene_, {});
        manager_->InitCFG(VantyrGame::LoadDataConfig(*data),
                          std::shared_ptr<const std::vector<VantyrGame::LocalizationLanguage>>(
                              localization, &localization->table));
        engine::TemplateLibrary::shared().find("Game")->instantiate(scene_);
    }
    void TearDown() override {
        engine::Tweens::killAll();
        VantyrGame::GameCulture::ClearCultureOverride();
        engine::paths::setDataFolder(previousFolder_);
        engine::log::setStderrMuted(false);
    }

    // A copy of every template in the top window layer, each window woken by its own set-up.
    void makeEveryTemplate() {
        engine::Node* layer = VantyrGame::UIManager::Instance()->windowLayers.back().get();
        ASSERT_NE(layer, nullptr);
        for (const auto& name : templateNames()) {
            auto layout = engine::TemplateLibrary::shared().find(name);
            ASSERT_NE(layout, nullptr) << name;
            engine::Node& copy = layout->instantiate(*layer);
            copy.setAnchors({0, 0}, {1, 1});
            if (auto* window = copy.get<VantyrGame::WindowBase>()) {
                window->AwakeWindow();
            }
        }
        scene_.endFrame();
    }

    engine::Scene scene_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<testsupport::TempFolder> scratch_;
    fs::path previousFolder_;
    VantyrGame::GameManager* manager_ = nullptr;
};

TEST_P(WindowTextsTest, EveryTextFitsItsBox) {
    makeEveryTemplate();
    for (const auto& root : scene_.roots()) {
        for (const auto& misfit : engine::textsOutsideTheirBoxes(renderer_->fonts(), *root)) {
            ADD_FAILURE() << describe(misfit);
        }
    }
}

TEST_P(WindowTextsTest, EveryCharacterHasAGlyph) {
    makeEveryTemplate();
    for (const auto& root : scene_.roots()) {
        for (const auto& gap : engine::textsMissingGlyphs(renderer_->fonts(), *root)) {
            ADD_FAILURE() << describe(gap);
        }
    }
    // Texts a window sets later are drawn in either face.
    for (const auto& language : manager_->GetCFGManager().GetLocalizationTable()) {
        for (const auto& [id, text] : language.languageTable) {
            for (const char* role : {"title", "body"}) {
                const auto missing = engine::missingGlyphs(renderer_->fonts(), role, text);
                EXPECT_TRUE(missing.empty())
                    << "text " << id << " '" << text << "' in the " << role << " font";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTextsTest, ::testing::Values("en-US", "ru-RU"),
                         [](const auto& language) {
                             return std::string(language.param[0] == 'r' ? "Russian" : "English");
                         });

} // namespace

namespace {

// The language the player chooses in the settings: every open window shows it at once, the
// save keeps it, and the next start uses it over the device's.
class LanguageSettingTest : public WindowTextsTest {
protected:
    std::string Text(int language, int id) const {
        return manager_->GetCFGManager()
            .GetLocalizationTable()[static_cast<std::size_t>(language)]
            .languageTable.at(std::to_string(id));
    }
    static std::string Shown(const char* name) {
        engine::Node* node = engine::Scene::active()->find("Game")->findDescendant(name);
        return node != nullptr && node->get<engine::Text>() ? node->get<engine::Text>()->text() : "(none)";
    }
    static void Tap(const char* name) {
        engine::Node* node = engine::Scene::active()->find("Game")->findDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        auto* listener = node->get<VantyrGame::UIListener>();
        ASSERT_NE(listener, nullptr) << name;
        listener->pointerClick(engine::PointerEvent{});
    }
};

TEST_P(LanguageSettingTest, TheChoiceShowsAtOnceInEveryOpenWindowAndOutlivesARestart) {
    const int device = std::string(GetParam()).rfind("ru", 0) == 0 ? 1 : 0;
    const int other = 1 - device;
    EXPECT_EQ(VantyrGame::Texts().Language(), device) << "the device's language until one is chosen";
    auto& ui = *VantyrGame::UIManager::Instance();
    ui.GetMainWindow()->OpenWindow({VantyrGame::MainUIType::Home});
    Tap("obj_IconSetting");
    ASSERT_TRUE(ui.GetSettingWindow()->IsOpen());
    EXPECT_EQ(Shown("txt_Setting"), Text(device, 1032));
    EXPECT_EQ(Shown("txt_NumberMatch"), Text(device, 1001));

    Tap(other == 1 ? "obj_LanguageRussian" : "obj_LanguageEnglish");
    EXPECT_EQ(VantyrGame::Texts().Language(), other);
    // The settings window and the home page under it, labels the opener gave included.
    EXPECT_EQ(Shown("txt_Setting"), Text(other, 1032));
    EXPECT_EQ(Shown("txt_Sound"), Text(other, 32));
    EXPECT_EQ(Shown("txt_Back"), Text(other, 36));
    EXPECT_EQ(Shown("txt_Tutorial"), Text(other, 1016));
    EXPECT_EQ(Shown("txt_NumberMatch"), Text(other, 1001));
    EXPECT_EQ(Shown("txt_DailyChallenge"), Text(other, 2));
    EXPECT_EQ(ui.GetSettingWindow()->languageChoices[static_cast<std::size_t>(other)]->spriteKey(),
              "ui/button_blue");
    EXPECT_EQ(engine::Preferences::instance().getInt("language", -1), other);

    // A settings window opened again is labelled in the new language too.
    ui.GetSettingWindow()->CloseWindow();
    Tap("obj_IconSetting");
    EXPECT_EQ(Shown("txt_Back"), Text(other, 36));

    // The next start reads the choice from the data folder, whatever the device says. The
    // first game goes with the scene, so what it would show is read before.
    const std::string title = Text(other, 1032);
    engine::Preferences::instance().reload();
    scene_.unload();
    engine::Tweens::killAll();
    scene_.endFrame();
    for (const auto& root : scene_.roots()) {
        root->destroy();
    }
    scene_.endFrame();
    const auto texts = engine::paths::readFile(packedConfigFolder() / "LocalizationConfig.json");
    const auto data = engine::paths::readFile(packedConfigFolder() / "DataConfig.json");
    auto localization = VantyrGame::LoadLocalizationConfig(*texts);
    auto& again = VantyrGame::GameManager::Create(scene_, {});
    again.InitCFG(VantyrGame::LoadDataConfig(*data),
                  std::shared_ptr<const std::vector<VantyrGame::LocalizationLanguage>>(localization,
                                                                                       &localization->table));
    EXPECT_EQ(again.GetCFGManager().GetNowLanguage(), other);
    EXPECT_EQ(again.GetLocalizationText(1032).text, title);
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageSettingTest, ::testing::Values("en-US", "ru-RU"),
                         [](const auto& language) {
                             return std::string(language.param[0] == 'r' ? "Russian" : "English");
                         });

} // namespace
