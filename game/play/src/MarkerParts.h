#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <cstddef>

namespace VantyrGame::Games::markerparts {

// Shared steps of the markers and effects of difference play. Main thread only.

/// The image on child `index` of `owner`'s node; logs an error naming the behaviour, the
/// template, the child and the expected `name` and returns nullptr when there is none.
engine::Image* ChildImage(const engine::Component& owner, std::size_t index, const char* name);
/// The node `name` among `owner`'s descendants; logs an error like ChildImage when missing.
engine::Node* Descendant(const engine::Component& owner, const char* name);
/// Kills the animation running in `slot` and leaves a fresh, empty sequence there, aimed at
/// `node` and ending with it. The caller adds the steps and plays it.
engine::Sequence& Restart(engine::Sequence& slot, engine::Node& node);
/// Shows or hides the image's node; nothing without an image.
void Show(const engine::ComponentRef<engine::Image>& image, bool shown);
/// Sets the image colour's opacity; nothing without an image.
void SetAlpha(const engine::ComponentRef<engine::Image>& image, float alpha);

} // namespace VantyrGame::Games::markerparts
