/*
 * Holds an image's look and finds its sprite lazily: a key is stored first, and sprite() looks it
 * up when first asked. While resolved_ is false the key still waits for that lookup; once true,
 * sprite_ is the answer, even when it is null. The plain value setters call visualChange() only
 * when the value differs. Templates fill the same members through deserialize, and attached() then
 * applies the native size if it was asked for.
 */
#include "engine/ui/Image.h"

#include "FieldReaders.h"
#include "engine/scene/Node.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

const std::shared_ptr<Sprite>& Image::sprite() const {
    if (!resolved_) {
        // Set whatever the lookup returns, so a key that finds nothing is not looked up again at
        // each call.
        resolved_ = true;
        sprite_ = sprites::resolve(spriteKey_);
    }
    return sprite_;
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    // The resolved_ test matters for null: with a key still waiting, sprite_ is null too, and
    // returning here would let that key bring its sprite back later.
    if (resolved_ && sprite == sprite_) {
        return;
    }
    visualChange();
    // The key must be read before the pointer is moved away on the next line.
    spriteKey_ = sprite ? sprite->key() : std::string();
    sprite_ = std::move(sprite);
    resolved_ = true;
}

void Image::setSpriteKey(std::string key) {
    // The same key after a finished lookup goes on, which drops the sprite and forces a fresh
    // lookup.
    if (key == spriteKey_ && !resolved_) {
        return; // that key is already waiting to be looked up
    }
    visualChange();
    spriteKey_ = std::move(key);
    sprite_.reset();
    // An empty key has nothing to find, so it counts as resolved with no sprite.
    resolved_ = spriteKey_.empty();
}

float Image::effectiveAlpha() const {
    // Without a living node there are no groups to ask, so the colour's alpha stands alone.
    return (alive() ? ui::groupAlpha(node()) : 1.0f) * color_.a;
}

void Image::setColor(Color color) {
    if (color != color_) {
        color_ = color;
        visualChange();
    }
}

void Image::setFill(FillKind fill) {
    if (fill != fill_) {
        fill_ = fill;
        visualChange();
    }
}

void Image::setFillAmount(float amount) {
    if (const float clamped = std::clamp(amount, 0.0f, 1.0f); clamped != fillAmount_) {
        fillAmount_ = clamped;
        visualChange();
    }
}

void Image::setFillOrigin(int origin) {
    if (origin != fillOrigin_) {
        fillOrigin_ = origin;
        visualChange();
    }
}

void Image::setSlice(std::array<float, 4> slice) {
    if (slice != slice_) {
        slice_ = slice;
        visualChange();
    }
}

void Image::setNativeSize() {
    // Calling sprite() may trigger the lookup; with no sprite found the node keeps its size.
    if (const auto& s = sprite(); s && alive()) {
        node().setSize({static_cast<float>(s->width()), static_cast<float>(s->height())});
    }
}

void Image::attached() {
    if (nativeSize_) {
        setNativeSize();
    }
}

void Image::deserialize(const nlohmann::json& fields) {
    // An unchanged key is skipped here, since setSpriteKey would discard a sprite already found.
    if (auto key = fields::readString(fields, "sprite", spriteKey_); key != spriteKey_) {
        setSpriteKey(key);
    }
    color_ = fields::readColor(fields, "color", color_);
    // Unlike the other members, an omitted "fill" goes back to none instead of keeping the current
    // kind.
    const std::string fill = fields::readString(fields, "fill", "none");
    if (fill == "none") {
        fill_ = FillKind::None;
    } else if (fill == "horizontal") {
        fill_ = FillKind::Horizontal;
    } else if (fill == "vertical") {
        fill_ = FillKind::Vertical;
    } else if (fill == "radial") {
        fill_ = FillKind::Radial;
    } else {
        throw std::invalid_argument("'fill' must be none, horizontal, vertical or radial, not '" + fill +
                                    "'");
    }
    const float amount = fields::readNumber(fields, "fillAmount", fillAmount_);
    if (amount < 0.0f || amount > 1.0f) {
        throw std::invalid_argument("'fillAmount' must lie in 0..1");
    }
    fillAmount_ = amount;
    // Read as a float and cut toward zero, so 1.9 becomes 1.
    fillOrigin_ = static_cast<int>(fields::readNumber(fields, "fillOrigin", static_cast<float>(fillOrigin_)));
    raycastTarget_ = fields::readBool(fields, "raycastTarget", raycastTarget_);
    nativeSize_ = fields::readBool(fields, "nativeSize", nativeSize_);
    if (auto it = fields.find("slice"); it != fields.end()) {
        if (!it->is_array() || it->size() != 4) {
            throw std::invalid_argument("'slice' must be an array of 4 numbers: left, top, right, bottom");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number() || (*it)[i].get<float>() < 0.0f) {
                throw std::invalid_argument("'slice' must hold 4 numbers of at least 0");
            }
            slice_[i] = (*it)[i].get<float>();
        }
    }
}

} // namespace engine
