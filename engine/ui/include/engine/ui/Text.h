#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <optional>
#include <string>

namespace engine {

/// Which face a text uses: "title" (Comfortaa Bold) or "body" (DejaVu Sans).
enum class FontRole { Body, Title };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// A UTF-8 text drawn inside its node's rectangle. Main thread.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    FontRole font() const { return font_; }
    void setFont(FontRole font);
    /// Pixel height of the font.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Color color() const { return color_; }
    void setColor(Color color);
    /// Product of the groups' alphas above (and on) the node and the colour's alpha.
    float effectiveAlpha() const;
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);
    TextVAlign valign() const { return valign_; }
    void setVAlign(TextVAlign valign);
    /// A 2-pixel outline of that colour, when set.
    const std::optional<Color>& outline() const { return outline_; }
    void setOutline(std::optional<Color> outline);
    /// Wraps at the rectangle's width when true; one line otherwise.
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);
    /// When true, one line wider than the rectangle is drawn at the largest size that fits
    /// (down to half the font size), so a longer translation stays inside its box.
    bool shrinkToFit() const { return shrinkToFit_; }
    void setShrinkToFit(bool shrink);
    /// Whether the text catches touches (default false).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool catches) { raycastTarget_ = catches; }

    /// Members: text, font, fontSize, color, align, valign, outline, wrap, shrinkToFit, raycastTarget.
    void deserialize(const nlohmann::json& fields) override;

private:
    std::string text_;
    FontRole font_ = FontRole::Body;
    float fontSize_ = 40.0f;
    Color color_{};
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    std::optional<Color> outline_;
    bool wrap_ = false;
    bool shrinkToFit_ = false;
    bool raycastTarget_ = false;
};

} // namespace engine
