// Texts laid out as drawing lays them out: which spill out of their box after shrinking, and
// which characters the game's fonts cannot draw.

#include "engine/render/TextLayout.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One label to lay out in a box of the given width and height, with the verdict expected in fits.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FitCase {
    const char* name;
    const char* text;
    float width;
    float height;
    bool shrink;
    bool wrap;
    bool fits;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, ATextFitsItsBoxOrIsReportedWithItsSizes) {
    const FitCase& c = GetParam();
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    engine::Scene scene;
    engine::Node& node = scene.createRoot("Label");
    node.setSize({c.width, c.height});
    auto& text = node.add<engine::Text>();
    text.setText(c.text);
    text.setFontSize(48);
    text.setFont(engine::FontRole::Title);
    text.setShrinkToFit(c.shrink);
    text.setWrap(c.wrap);
    const auto misfits = engine::textsOutsideTheirBoxes(renderer->fonts(), node);
    // An empty list means the text fits. The message calls front() only when there is an entry,
    // since front() of an empty vector is undefined.
    EXPECT_EQ(misfits.empty(), c.fits) << (misfits.empty() ? "" : describe(misfits.front()));
    // When the cases pass, only those with fits set to false get here. The path is the bare node
    // name because the node is a root, and the width is compared exactly because it is the same
    // float that went into setSize.
    if (!misfits.empty()) {
        EXPECT_EQ(misfits.front().path, "Label");
        EXPECT_EQ(misfits.front().boxWidth, c.width);
    }
}

// "Play" fits 400 x 80 but not 400 x 20, so height counts as well as width. The same sentence
// wraps into 700 x 200 but not into 300 x 120. With shrinking on, 48 may go down to 24, which is
// enough for the shorter Russian text in a width of 300 and not for the longer one.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextFitTest,
    ::testing::Values(FitCase{"short_line", "Play", 400, 80, false, false, true},
                      FitCase{"long_line", "Получить жизни сейчас", 300, 80, false, false, false},
                      // Shrinking stops at half the size: what needs more is still reported.
                      FitCase{"shrunk_to_fit", "Получить жизни", 300, 80, true, false, true},
                      FitCase{"too_long_to_shrink", "Получить жизни прямо сейчас и навсегда", 300, 80, true,
                              false, false},
                      FitCase{"wrapped_in_room", "Climb the tower: win three levels on every floor.", 700,
                              200, false, true, true},
                      FitCase{"wrapped_too_low", "Climb the tower: win three levels on every floor.", 300,
                              120, false, true, false},
                      FitCase{"line_too_low", "Play", 400, 20, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GlyphTest, CharactersMissingFromAFontAreNamedOnce) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    for (const char* role : {"title", "body"}) {
        EXPECT_TRUE(engine::missingGlyphs(renderer->fonts(), role, "Этаж 2 · 3/3 — «Пройдено»!").empty())
            << role;
    }
    // The message the level download once showed: six ideographs the fonts do not have, "ID" and
    // the mark they do.
    const auto missing = engine::missingGlyphs(renderer->fonts(), "body", "资源ID传输错误!资源");
    // Characters come in the order they first appear, without repeats: the pair at the start of
    // the text stands again at its end, yet adds nothing.
    EXPECT_EQ(missing, (std::vector<char32_t>{U'资', U'源', U'传', U'输', U'错', U'误'}));
    // A byte that is not UTF-8 is a character no font draws.
    EXPECT_EQ(engine::missingGlyphs(renderer->fonts(), "body", "ok\xff"), std::vector<char32_t>{U'\uFFFD'});
}

TEST(GlyphTest, TextsOfATreeWithAMissingGlyphAreListedWithTheirFont) {
    auto renderer = engine::Renderer::openOffscreen();
    ASSERT_NE(renderer, nullptr);
    engine::Scene scene;
    engine::Node& root = scene.createRoot("Window");
    engine::Node& good = root.addChild("txt_Good");
    good.add<engine::Text>().setText("Готово");
    engine::Node& hidden = root.addChild("txt_Hidden");
    // No font is set on this text, so the report below names the default one, "body".
    hidden.add<engine::Text>().setText("加载");
    hidden.setActive(false);
    const auto gaps = engine::textsMissingGlyphs(renderer->fonts(), root);
    // The root has no text and the good child lacks nothing, which leaves one entry. The assert
    // stops the test before gaps[0] could read an empty list.
    ASSERT_EQ(gaps.size(), 1u) << "a hidden text shows later";
    EXPECT_EQ(gaps[0].path, "Window/txt_Hidden");
    EXPECT_EQ(gaps[0].font, "body");
    EXPECT_EQ(describe(gaps[0]), "Window/txt_Hidden '加载': the body font lacks U+52A0 U+8F7D");
}

} // namespace
