/*
 * Turns a Text component into a concrete font style and checks a node tree for texts that overflow
 * their rectangles or use characters their font cannot draw. Both checks walk the tree with the
 * same helper and return plain records, which the describe overloads turn into one-line messages.
 * The overflow check builds a style, shrinks it if the text allows, then renders the text and
 * compares the surface with the node's unscaled local rectangle. The glyph check decodes the UTF-8
 * text and asks the font about each printable code point.
 */
#include "engine/render/TextLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int kOutlinePx = 2;

Rgba rgba(Color c) {
    auto channel = [](float v) {
        // Clamping comes first because a value outside 0..1 would wrap in the 8-bit cast; 0.5
        // gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return Rgba{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Decodes one UTF-8 sequence at `at`, moving past it; a malformed one gives U+FFFD and one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // Unsigned, because a negative char would break the comparisons and shifts below.
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text would
    // make the loop below read past it.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask strips the length bits from the lead byte: for C3 A9 it is 0x1F, leaving 3, and the
    // next byte makes it (3 << 6) | 0x29 = U+00E9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh as
        // a possible lead.
        if ((next >> 6) != 0x2) {
            ++at;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Visits parents before children and does not test activity, so hidden nodes are checked too.
template <class Visit> void eachText(const Node& node, Visit&& visit) {
    if (const Text* text = node.get<Text>(); text && !text->text().empty()) {
        visit(node, *text);
    }
    for (const auto& child : node.children()) {
        eachText(*child, visit);
    }
}

std::string codePointName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

} // namespace

TextStyle textStyle(const Text& text, float boxWidth) {
    TextStyle style;
    style.font = text.font() == FontRole::Title ? "title" : "body";
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize())));
    style.color = rgba(text.color());
    if (const auto& outline = text.outline()) {
        style.outline = rgba(*outline);
    }
    // Zero stands for no wrapping, so a wrapping text in a very narrow box still gets at least 1.
    style.wrapWidth = text.wrap() ? std::max(1, static_cast<int>(std::lround(boxWidth))) : 0;
    style.align = text.align() == TextAlign::Left ? 0 : text.align() == TextAlign::Center ? 1 : 2;
    return style;
}

TextStyle fittedStyle(const Text& text, TextStyle style, float boxWidth,
                      const std::function<int(const TextStyle&)>& widthOf) {
    if (!text.shrinkToFit() || text.wrap()) {
        return style;
    }
    // Glyph widths do not scale exactly with the size, so a size worked out from the ratio
    // is checked and stepped down; half the size is the floor, for legibility.
    const int width = std::max(1, static_cast<int>(boxWidth));
    const int smallest = std::max(1, style.pixelSize / 2);
    int drawn = widthOf(style);
    while (drawn > width && style.pixelSize > smallest) {
        // At size 40, 150 px drawn in a 100 px box gives 26. Each pass lowers the size by at least
        // one pixel, so the loop ends, though at the floor the text may still be too wide.
        const int byRatio = style.pixelSize * width / drawn;
        style.pixelSize = std::max(smallest, std::min(style.pixelSize - 1, byRatio));
        drawn = widthOf(style);
    }
    return style;
}

std::vector<TextMisfit> textsOutsideTheirBoxes(FontLibrary& fonts, const Node& root) {
    std::vector<TextMisfit> misfits;
    eachText(root, [&](const Node& node, const Text& text) {
        const Rect box = node.rect();
        auto measure = [&](const TextStyle& style) {
            // A failed render yields no surface and measures 0 x 0, so it is not reported as a
            // misfit.
            SDL_Surface* surface = renderTextSurface(fonts, text.text(), style);
            const int width = surface ? surface->w : 0;
            const int height = surface ? surface->h : 0;
            SDL_FreeSurface(surface);
            return std::pair{width, height};
        };
        const TextStyle style = fittedStyle(text, textStyle(text, box.width), box.width,
                                            [&](const TextStyle& s) { return measure(s).first; });
        auto [width, height] = measure(style);
        // The outline widens the surface on both sides, so 4 px come off each dimension and only
        // the letters are compared.
        if (style.outline) {
            width -= 2 * kOutlinePx;
            height -= 2 * kOutlinePx;
        }
        // A line's height holds the font's gap under the last line; the letters end above it.
        if (TTF_Font* font = fonts.font(style.font, style.pixelSize)) {
            height -= std::max(0, TTF_FontHeight(font) - style.pixelSize);
        }
        // One pixel of slack absorbs rounding: a 100 px box accepts a width of 101.
        if (static_cast<float>(width) > box.width + 1.0f || static_cast<float>(height) > box.height + 1.0f) {
            misfits.push_back(
                {node.path(), text.text(), width, height, box.width, box.height, style.pixelSize});
        }
    });
    return misfits;
}

// Lists each missing code point once, in order of first appearance; without a font, every
// printable one counts as missing.
std::vector<char32_t> missingGlyphs(FontLibrary& fonts, const std::string& role, std::string_view utf8) {
    std::vector<char32_t> missing;
    TTF_Font* font = fonts.font(role, 32);
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t code = nextCodePoint(utf8, at);
        if (code < 0x20 || code == U' ' || code == 0x7F) {
            continue;
        }
        // The replacement character always counts as missing, so malformed UTF-8 shows up in the
        // result.
        const bool drawn =
            font && code != U'\uFFFD' && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code));
        if (!drawn && std::find(missing.begin(), missing.end(), code) == missing.end()) {
            missing.push_back(code);
        }
    }
    return missing;
}

std::vector<GlyphGap> textsMissingGlyphs(FontLibrary& fonts, const Node& root) {
    std::vector<GlyphGap> gaps;
    eachText(root, [&](const Node& node, const Text& text) {
        const std::string role = text.font() == FontRole::Title ? "title" : "body";
        if (auto missing = missingGlyphs(fonts, role, text.text()); !missing.empty()) {
            gaps.push_back({node.path(), text.text(), role, std::move(missing)});
        }
    });
    return gaps;
}

std::string describe(const TextMisfit& misfit) {
    char sizes[160];
    // Only the numbers go through the fixed buffer; path and text are joined as strings, so long
    // ones are not cut.
    std::snprintf(sizes, sizeof sizes, ": %d x %d px at size %d in a box of %.0f x %.0f", misfit.width,
                  misfit.height, misfit.pixelSize, misfit.boxWidth, misfit.boxHeight);
    return misfit.path + " '" + misfit.text + "'" + sizes;
}

std::string describe(const GlyphGap& gap) {
    std::string line = gap.path + " '" + gap.text + "': the " + gap.font + " font lacks";
    for (const char32_t code : gap.missing) {
        line += " " + codePointName(code);
    }
    return line;
}

} // namespace engine
