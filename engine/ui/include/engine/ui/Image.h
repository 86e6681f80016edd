#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

class Sprite;

enum class FillKind { None, Horizontal, Vertical, Radial };

/// A sprite drawn into its node's rectangle, tinted by a colour (with alpha), optionally
/// nine-sliced or partly filled. Without a sprite it draws a plain rectangle of its colour.
/// Main thread.
class Image : public Component {
public:
    /// The sprite; resolved from the key on first use when only a key was given.
    const std::shared_ptr<Sprite>& sprite() const;
    const std::string& spriteKey() const { return spriteKey_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    /// Looks the key up through `sprites::resolve` (lazily, when first drawn or sized).
    void setSpriteKey(std::string key);

    Color color() const { return color_; }
    void setColor(Color color);
    /// Product of the groups' alphas above (and on) the node and the colour's alpha.
    float effectiveAlpha() const;

    FillKind fill() const { return fill_; }
    void setFill(FillKind fill);
    /// 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, clockwise.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);

    /// Whether the image catches touches (default true).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool catches) { raycastTarget_ = catches; }

    /// Nine-slice borders in sprite pixels: left, top, right, bottom; all 0 = stretched whole.
    const std::array<float, 4>& slice() const { return slice_; }
    void setSlice(std::array<float, 4> slice);
    bool sliced() const { return slice_[0] > 0 || slice_[1] > 0 || slice_[2] > 0 || slice_[3] > 0; }

    /// Sizes the node's rectangle to the sprite's pixel size (no-op without a sprite).
    void setNativeSize();

    /// Members: sprite, color, fill, fillAmount, fillOrigin, raycastTarget, slice, nativeSize.
    void deserialize(const nlohmann::json& fields) override;

protected:
    void attached() override;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool resolved_ = true;
    std::string spriteKey_;
    Color color_{};
    FillKind fill_ = FillKind::None;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool raycastTarget_ = true;
    bool nativeSize_ = false;
    std::array<float, 4> slice_{};
};

} // namespace engine
