#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Opacity and touch rules for a node's subtree: alphas multiply down the tree; a group that
/// does not block raycasts lets touches through its whole subtree; a non-interactable group
/// keeps its subtree's listeners from hearing pointer events. Main thread.
class Group : public Component {
public:
    float alpha() const { return alpha_; }
    /// 0..1; values outside are clamped.
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    /// Members: alpha, interactable, blocksRaycasts.
    void deserialize(const nlohmann::json& fields) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
