/*
 * Shows and hides a page through its Group's alpha and input flags while the node itself stays
 * active. Init must come first, as it finds or adds the Group, and it leaves the page hidden.
 */
#include "game/ui/UIPage.h"

namespace VantyrGame {

void UIPage::Init(const ObjectArray&) {
    group = &GetOrAddComponent<engine::Group>(node());
    Hide();
}

void UIPage::Show() {
    group->setAlpha(1.0f);
    SetClickState(true);
}

void UIPage::Hide() {
    group->setAlpha(0.0f);
    SetClickState(false);
}

void UIPage::SetClickState(bool isCanClick) {
    group->setInteractable(isCanClick);
    group->setBlocksRaycasts(isCanClick);
}

} // namespace VantyrGame
