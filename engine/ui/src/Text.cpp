/*
 * Holds what a text says and how it looks. Each setter goes through assign(), which stores the
 * value and tells whether it differed, so visualChange() is called for real changes only.
 * deserialize writes the members directly and turns the words of a template into enum values,
 * throwing on a word it does not know. effectiveAlpha joins the colour with the groups above the
 * node.
 */
#include "engine/ui/Text.h"

#include "FieldReaders.h"
#include "engine/scene/Node.h"
#include "engine/ui/Raycast.h"

#include <stdexcept>

namespace engine {
namespace {

// Sets a member that changes how the text looks; true when its value changed.
template <class T> bool assign(T& member, T value) {
    // Setting the same value again, as code that refreshes a label every frame would, ends here at
    // the cost of one comparison.
    if (member == value) {
        return false;
    }
    // Moves, so a long string passed by setText is not copied again.
    member = std::move(value);
    return true;
}

} // namespace

void Text::setText(std::string text) {
    if (assign(text_, std::move(text))) {
        visualChange();
    }
}

void Text::setFont(FontRole font) {
    if (assign(font_, font)) {
        visualChange();
    }
}

void Text::setFontSize(float size) {
    if (assign(fontSize_, size)) {
        visualChange();
    }
}

void Text::setColor(Color color) {
    if (assign(color_, color)) {
        visualChange();
    }
}

void Text::setAlign(TextAlign align) {
    if (assign(align_, align)) {
        visualChange();
    }
}

void Text::setVAlign(TextVAlign valign) {
    if (assign(valign_, valign)) {
        visualChange();
    }
}

void Text::setOutline(std::optional<Color> outline) {
    // Compares as optionals: two empty ones are equal, and an empty one differs from any colour,
    // so taking the outline away counts as a change.
    if (assign(outline_, outline)) {
        visualChange();
    }
}

void Text::setWrap(bool wrap) {
    if (assign(wrap_, wrap)) {
        visualChange();
    }
}

void Text::setShrinkToFit(bool shrink) {
    if (assign(shrinkToFit_, shrink)) {
        visualChange();
    }
}

float Text::effectiveAlpha() const {
    // Asks for the groups only while alive, since node() is needed for the climb; otherwise their
    // factor is 1.
    return (alive() ? ui::groupAlpha(node()) : 1.0f) * color_.a;
}

void Text::deserialize(const nlohmann::json& fields) {
    text_ = fields::readString(fields, "text", text_);
    // The current face is turned back into its word to serve as the fallback, so an omitted "font"
    // passes the checks below and changes nothing.
    const std::string font = fields::readString(fields, "font", font_ == FontRole::Title ? "title" : "body");
    if (font == "title") {
        font_ = FontRole::Title;
    } else if (font == "body") {
        font_ = FontRole::Body;
    } else {
        throw std::invalid_argument("'font' must be title or body, not '" + font + "'");
    }
    const float size = fields::readNumber(fields, "fontSize", fontSize_);
    // Checked before it is stored, so a rejected size leaves fontSize_ as it was. 0 is rejected
    // too.
    if (size <= 0.0f) {
        throw std::invalid_argument("'fontSize' must be above 0");
    }
    fontSize_ = size;
    color_ = fields::readColor(fields, "color", color_);
    // An omitted "align" gives center, even if the text was aligned otherwise before; "valign"
    // below goes back to middle in the same way.
    const std::string align = fields::readString(fields, "align", "center");
    if (align == "left") {
        align_ = TextAlign::Left;
    } else if (align == "center") {
        align_ = TextAlign::Center;
    } else if (align == "right") {
        align_ = TextAlign::Right;
    } else {
        throw std::invalid_argument("'align' must be left, center or right, not '" + align + "'");
    }
    const std::string valign = fields::readString(fields, "valign", "middle");
    if (valign == "top") {
        valign_ = TextVAlign::Top;
    } else if (valign == "middle") {
        valign_ = TextVAlign::Middle;
    } else if (valign == "bottom") {
        valign_ = TextVAlign::Bottom;
    } else {
        throw std::invalid_argument("'valign' must be top, middle or bottom, not '" + valign + "'");
    }
    // Asks for the key first, because readColor cannot report that it is absent. Without the key
    // an earlier outline stays. With it, Color{} is never used, and a null value throws instead of
    // removing the outline.
    if (fields.contains("outline")) {
        outline_ = fields::readColor(fields, "outline", Color{});
    }
    // These three keep their current value when omitted, unlike the alignments.
    wrap_ = fields::readBool(fields, "wrap", wrap_);
    shrinkToFit_ = fields::readBool(fields, "shrinkToFit", shrinkToFit_);
    raycastTarget_ = fields::readBool(fields, "raycastTarget", raycastTarget_);
}

} // namespace engine
