/*
 * Checks that the log console collects engine messages, filters them by level and draws them
 * through the debug overlay. Messages reach a console through the global log functions, so a
 * console must exist before the lines it is to hold are logged. Two tests read the stored lines
 * directly. The other two attach the console to a gui on an offscreen renderer, step it frame by
 * frame and judge the outcome from canvas pixels or from the filter state.
 */
#include "engine/debug/LogConsole.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The console holds three lines but four are logged, so the worker's line, the oldest, drops out
// and "one" moves to the front. Joining the worker before logging the rest fixes that order.
TEST(LogConsoleTest, KeepsTheLatestLinesFromAnyThread) {
    engine::LogConsole console(3);
    std::thread worker([] { engine::log::warning("from a worker"); });
    worker.join();
    engine::log::info("one");
    engine::log::info("two");
    engine::log::error("three");
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().second, "one");
    EXPECT_EQ(lines.back().first, engine::LogLevel::Error);
}

TEST(LogConsoleTest, TheLevelFilterHidesTheLinesOfAHiddenLevelButKeepsThem) {
    engine::LogConsole console;
    engine::log::info("an info line");
    engine::log::warning("a warning line");
    engine::log::error("an error line");
    // Joins the level tag and the text of each line, so one comparison checks level, text and
    // order together.
    auto texts = [](const auto& lines) {
        std::vector<std::string> out;
        for (const auto& [level, text] : lines) {
            out.push_back(std::string(engine::LogConsole::levelTag(level)) + " " + text);
        }
        return out;
    };
    EXPECT_EQ(texts(console.shownLines()),
              (std::vector<std::string>{"I an info line", "W a warning line", "E an error line"}));
    console.setLevelShown(engine::LogLevel::Info, false);
    console.setLevelShown(engine::LogLevel::Error, false);
    EXPECT_FALSE(console.levelShown(engine::LogLevel::Info));
    EXPECT_EQ(texts(console.shownLines()), (std::vector<std::string>{"W a warning line"}));
    console.setLevelShown(engine::LogLevel::Info, true);
    EXPECT_EQ(texts(console.shownLines()), (std::vector<std::string>{"I an info line", "W a warning line"}));
    EXPECT_EQ(console.lines().size(), 3u) << "hidden lines are kept";
}

// Counts canvas pixels that differ from the cleared colour.
int changedPixels(engine::Renderer& renderer) {
    auto shot = renderer.capture();
    int changed = 0;
    // Samples every fourth pixel of every fourth row, so a count of 1000 stands for roughly 16000
    // canvas pixels.
    for (int y = 0; y < shot->h; y += 4) {
        // The pitch is in bytes and may include padding, so the row offset is applied to a byte
        // pointer before the cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        for (int x = 0; x < shot->w; x += 4) {
            // The mask drops the top byte, so a pixel cleared to opaque black compares as 0.
            changed += (row[x] & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    return changed;
}

TEST(LogConsoleTest, DrawsOnTheCanvasOnlyWhileShownAndMakesNoFontsBefore) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    engine::DebugGui gui(renderer->sdl(), engine::DebugGuiFonts{renderer->fonts().fileOf("body"), {}, {}});
    engine::LogConsole console;
    console.attach(gui);
    engine::log::info("Привет, console");

    // The canvas is captured after the gui has drawn and before the frame ends, so the count
    // covers this frame's overlay.
    auto frame = [&] {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        gui.draw(1.0f / 60.0f);
        int changed = changedPixels(*renderer);
        renderer->endFrame();
        return changed;
    };
    EXPECT_EQ(frame(), 0);
    EXPECT_FALSE(gui.visible());
    EXPECT_FALSE(gui.fontsBuilt()) << "a hidden console needs no overlay fonts";
    console.setShown(true);
    frame();
    EXPECT_GT(frame(), 1000) << "the console window should cover part of the canvas";
    EXPECT_TRUE(gui.visible());
    console.setShown(false);
    EXPECT_EQ(frame(), 0);
}

TEST(LogConsoleTest, ThePanelsLevelSwitchesSetTheFilter) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    engine::DebugGui gui(renderer->sdl(), engine::DebugGuiFonts{renderer->fonts().fileOf("body"), {}, {}});
    engine::LogConsole console;
    console.attach(gui);
    console.setShown(true);
    auto frame = [&] {
        renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
        gui.draw(1.0f / 60.0f);
        renderer->endFrame();
    };
    frame();
    auto warning = gui.itemRect("Log/Warning");
    ASSERT_TRUE(warning.has_value());
    // The switch's rectangle is looked up after a first frame has drawn it. Press and release then
    // get a frame each, so the gui sees the button go down and come up as two separate states.
    gui.pointer(warning->center(), true);
    frame();
    gui.pointer(warning->center(), false);
    frame();
    EXPECT_FALSE(console.levelShown(engine::LogLevel::Warning));
    EXPECT_TRUE(console.levelShown(engine::LogLevel::Info));
    EXPECT_TRUE(console.levelShown(engine::LogLevel::Error));
}

} // namespace
