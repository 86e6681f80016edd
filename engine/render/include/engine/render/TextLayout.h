#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/TextCache.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Text;

/// The style a text component draws with in a box `boxWidth` px wide, before any shrinking.
TextStyle textStyle(const Text& text, float boxWidth);

/// The style a text is drawn with in its box: a shrink-to-fit line wider than the box steps
/// down to the largest size that fits, never below half its size; every other text keeps
/// `style`. `widthOf` gives the drawn width of the text in a style (0 when it cannot draw).
TextStyle fittedStyle(const Text& text, TextStyle style, float boxWidth,
                      const std::function<int(const TextStyle&)>& widthOf);

/// A text that, laid out as drawing lays it out, spills out of its node's box.
struct TextMisfit {
    std::string path;
    std::string text;
    int width = 0;  ///< drawn width without the outline, px
    int height = 0; ///< drawn height without the outline and the last line's gap, px
    float boxWidth = 0;
    float boxHeight = 0;
    int pixelSize = 0; ///< the size it was laid out at, after shrinking
};

/// Every non-empty text of the subtree (inactive nodes too: they show later with the text
/// they hold) laid out at its box and font, after shrink-to-fit, that is wider or taller
/// than its box. Main thread; SDL_ttf must be initialised.
std::vector<TextMisfit> textsOutsideTheirBoxes(FontLibrary& fonts, const Node& root);

/// The code points of a UTF-8 text (white space and control characters left out) that the
/// font of `role` has no glyph for; a malformed byte counts as U+FFFD. Main thread.
std::vector<char32_t> missingGlyphs(FontLibrary& fonts, const std::string& role, std::string_view utf8);

/// A text of the scene that has a character its font cannot draw.
struct GlyphGap {
    std::string path;
    std::string text;
    std::string font;
    std::vector<char32_t> missing;
};

/// Every non-empty text of the subtree (inactive nodes too) with a character missing from
/// its font. Main thread.
std::vector<GlyphGap> textsMissingGlyphs(FontLibrary& fonts, const Node& root);

/// One line naming a misfit or a glyph gap, for test failures and the harness.
std::string describe(const TextMisfit& misfit);
std::string describe(const GlyphGap& gap);

} // namespace engine
