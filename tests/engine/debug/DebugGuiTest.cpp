#include "engine/debug/DebugGui.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <memory>
#include <string>

namespace {

// An offscreen canvas with the overlay on it, made with the fonts the game uses.
class DebugGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::Renderer::openOffscreen();
        ASSERT_NE(renderer, nullptr);
        const auto& fonts = renderer->fonts();
        gui = std::make_unique<engine::DebugGui>(
            renderer->sdl(),
            engine::DebugGuiFonts{fonts.fileOf("body"), fonts.fileOf("bold"), fonts.fileOf("cjk")});
    }

    void frame() {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        gui->draw(1.0f / 60.0f);
        renderer->endFrame();
    }

    // Presses the primary button over the item for one frame and lifts it the next.
    void click(const std::string& label) {
        auto rect = gui->itemRect(label);
        ASSERT_TRUE(rect.has_value()) << label << " was not drawn";
        gui->pointer(rect->center(), true);
        frame();
        gui->pointer(rect->center(), false);
        frame();
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::DebugGui> gui;
};

TEST_F(DebugGuiTest, NotedItemsAreFoundByLabelAfterTheirFrameAndClickedThroughTheScriptedPointer) {
    int clicks = 0;
    std::string typed;
    bool show = true;
    gui->addPanel([&] {
        if (!show) {
            return false;
        }
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::Begin("panel");
        if (ImGui::Button("完成月份")) {
            ++clicks;
        }
        gui->noteItem("完成月份");
        ImGui::InputText("##field", &typed);
        gui->noteItem("field");
        ImGui::End();
        return true;
    });
    EXPECT_FALSE(gui->itemRect("完成月份").has_value()) << "nothing is drawn before the first frame";
    // A new window fitting its contents is measured in its first frame and shown from the second.
    frame();
    frame();
    auto rect = gui->itemRect("完成月份");
    ASSERT_TRUE(rect.has_value());
    EXPECT_GE(rect->x, 100.0f);
    EXPECT_GE(rect->height, engine::DebugGui::kFontSize);
    EXPECT_EQ(gui->itemLabels(), (std::vector<std::string>{"完成月份", "field"}));

    click("完成月份");
    EXPECT_EQ(clicks, 1);
    click("field");
    gui->typeText("123");
    frame();
    EXPECT_EQ(typed, "123");
    // Backspace from the keyboard edits the field the overlay has taken the keys for.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    EXPECT_TRUE(gui->handleEvent(key));
    frame();
    key.type = SDL_KEYUP;
    gui->handleEvent(key);
    frame();
    EXPECT_EQ(typed, "12");

    show = false;
    frame();
    EXPECT_FALSE(gui->visible());
    EXPECT_FALSE(gui->itemRect("完成月份").has_value()) << "a panel that stopped drawing has no items";
}

TEST_F(DebugGuiTest, TheFontsAreMadeInTheFirstFrameAPanelIsWantedAndNotBefore) {
    bool wanted = false;
    int drawn = 0;
    gui->addPanel(
        [&] {
            ++drawn;
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            ImGui::Begin("panel");
            ImGui::Button("完成月份");
            gui->noteItem("完成月份");
            ImGui::End();
            return true;
        },
        [&] { return wanted; });
    // 龘 lies outside the common Chinese set: asked for before the fonts exist, it is made with them.
    gui->requireGlyphs("龘");
    frame();
    frame();
    EXPECT_FALSE(gui->fontsBuilt()) << "nothing wants the overlay: its fonts cost memory for nothing";
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(gui->visible());

    wanted = true;
    frame();
    frame();
    EXPECT_TRUE(gui->fontsBuilt());
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(gui->visible());
    ASSERT_TRUE(gui->itemRect("完成月份").has_value());
    const ImFont* body = ImGui::GetIO().Fonts->Fonts[0];
    for (ImWchar c : {ImWchar(0x9F98), ImWchar(0x5B8C)}) { // 龘, and 完 of the common set
        EXPECT_NE(body->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;
    }

    wanted = false;
    frame();
    EXPECT_FALSE(gui->visible());
    EXPECT_FALSE(gui->itemRect("完成月份").has_value()) << "an unwanted panel has no items";
}

TEST_F(DebugGuiTest, ThePointerOffTheItemClicksNothing) {
    int clicks = 0;
    gui->addPanel([&] {
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::Begin("panel");
        if (ImGui::Button("Open")) {
            ++clicks;
        }
        gui->noteItem("Open");
        ImGui::End();
        return true;
    });
    frame();
    gui->pointer({900, 1800}, true);
    frame();
    gui->pointer({900, 1800}, false);
    frame();
    EXPECT_EQ(clicks, 0);
}

} // namespace
