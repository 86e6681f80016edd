/*
 * Draws one tile covering a piece of a postcard and handles its tap, its selected pulse and its
 * final fade. A copied tile first has its references redirected, then needs Init for its index,
 * tap handler and colour lookup before Flash can draw it properly. Flash sets the whole look from
 * a progress and a colour id, and the selected colour also starts the pulse. The pulse and the
 * fade share one tween handle, so the fade stops the pulse before taking it over.
 */
#include "game/activity/ActivityItem.h"

#include "ActivityIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/core/UIListener.h"
#include "game/ui/SoundService.h"

#include <string>
#include <utility>

namespace VantyrGame::Games {

namespace {
// Replaces a reference into the original tile with its counterpart in the copy. The cast relies on
// the map returning the same type it was given.
template <class T> void Remap(engine::ComponentRef<T>& ref, const engine::CloneMap& map) {
    ref.reset(static_cast<T*>(map.map(ref.get())));
}

engine::Color ToColor(const RgbaColor& c) {
    return {c.r, c.g, c.b, c.a};
}

void Tint(engine::ComponentRef<engine::Image>& image, const RgbaColor& color) {
    if (image) {
        image->setColor(ToColor(color));
    }
}
} // namespace

void ActivityItem::awake() {
    engine::Node& root = node();
    group.reset(root.get<engine::Group>());
    img_di.reset(&engine::bindChild<engine::Image>(root, "img_di"));
    img_lock.reset(&engine::bindChild<engine::Image>(root, "img_lock"));
    img_Circle.reset(&engine::bindChild<engine::Image>(root, "img_Circle"));
    img_Progress.reset(&engine::bindChild<engine::Image>(root, "img_Progress"));
    btn_Click = &engine::bindChild<engine::Node>(root, "btn_Click");
}

// Without the remapping, the copy would go on drawing on the original tile's images. The handlers
// are cleared as well, so a copy needs its own Init.
void ActivityItem::onCloned(const engine::CloneMap& map) {
    Remap(group, map);
    Remap(img_di, map);
    Remap(img_lock, map);
    Remap(img_Circle, map);
    Remap(img_Progress, map);
    btn_Click = map.map(btn_Click.get());
    // The pulse and the handlers belong to the original tile.
    seq = {};
    onClick = nullptr;
    getColorCFG = nullptr;
}

void ActivityItem::Init(int tileIndex, std::function<void(int)> click, GetColorItemCFG colors) {
    index = tileIndex;
    onClick = std::move(click);
    getColorCFG = std::move(colors);
    if (btn_Click) {
        OnClick(*btn_Click, [this](const engine::PointerEvent&, const ObjectArray&) { CLick(); });
    }
}

void ActivityItem::CLick() {
    Sounds().Play(SoundIds::Tap);
    if (onClick) {
        onClick(index);
    }
}

// With a group the node stays active and is only made transparent and deaf to taps; without one
// the whole node is switched off.
void ActivityItem::SetShowState(bool isFinish) {
    if (!group) {
        node().setActive(!isFinish);
        return;
    }
    group->setAlpha(isFinish ? 0.0f : 1.0f);
    group->setInteractable(!isFinish);
    group->setBlocksRaycasts(!isFinish);
}

void ActivityItem::Flash(float progress, int color) {
    const std::optional<ItemColorInfo> scheme = getColorCFG ? getColorCFG(color) : std::nullopt;
    if (scheme) {
        Tint(img_di, scheme->color_di);
        Tint(img_lock, scheme->color_lock);
        Tint(img_Circle, scheme->color_Cicle);
        Tint(img_Progress, scheme->color_Progress);
    } else {
        engine::log::error("ActivityItem: tile " + std::to_string(index) + " has no colour set " +
                           std::to_string(color));
    }
    const bool started = progress != 0.0f;
    if (img_Circle) {
        img_Circle->node().setActive(started);
    }
    if (img_Progress) {
        img_Progress->node().setActive(started);
        img_Progress->setFillAmount(progress);
    }
    SetShowState(false);
    if (img_lock) {
        // Selecting a tile replaces the lock picture, so the first draw remembers the original for
        // when the tile is drawn in another colour.
        if (lockMark_.empty()) {
            lockMark_ = img_lock->spriteKey();
        }
        img_lock->setSpriteKey(color == kSelectedColor ? kPlayMark : lockMark_);
    }
    if (color != kSelectedColor) {
        StopPulse();
        return;
    }
    // Redrawing a tile that is already pulsing keeps the running pulse instead of starting it
    // over.
    if (seq.isActive() || !img_lock) {
        return;
    }
    engine::Node& mark = img_lock->node();
    engine::Sequence pulse;
    pulse.insert(0.0f, engine::scaleTo(mark, {kPulseScale, kPulseScale}, kPulseSeconds));
    pulse.insert(kPulseBackAt, engine::scaleTo(mark, {1.0f, 1.0f}, kPulseSeconds));
    pulse.setLoops(-1);
    pulse.setOwner(node().lifetimeToken());
    seq = pulse;
    seq.play();
}

void ActivityItem::StopPulse() {
    seq.kill();
    seq = {};
    if (img_lock) {
        // The pulse can be stopped in mid-swing, which would leave the mark enlarged.
        img_lock->node().setLocalScale({1.0f, 1.0f});
    }
}

// Taps are refused from the first moment, while the tile is still fading. Without a group there is
// nothing to fade, so the callback runs before this method returns; callers must be ready for both
// timings.
void ActivityItem::FinishHide(std::function<void()> callback) {
    StopPulse();
    if (group) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    auto done = [this, callback = std::move(callback)] {
        SetShowState(true);
        if (callback) {
            callback();
        }
    };
    if (!group) {
        done();
        return;
    }
    engine::Tween fade = engine::fadeTo(*group, 0.0f, kFinishSeconds);
    fade.setOwner(node().lifetimeToken());
    fade.onComplete(std::move(done));
    seq = fade;
    seq.play();
}

} // namespace VantyrGame::Games
