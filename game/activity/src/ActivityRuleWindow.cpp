/*
 * Reuses the tower's rule window for the postcard event: the base wakes first, because this class
 * binds no texts itself, and then only the first rule's text is replaced.
 */
#include "game/activity/ActivityRuleWindow.h"

#include "ActivityIds.h"
#include "game/ui/Path.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

ActivityRuleWindow* ActivityRuleWindow::Get() {
    static engine::ComponentRef<ActivityRuleWindow> cached;
    return FindOrCreateWindow(cached, Path::activityRuleWindow);
}

void ActivityRuleWindow::AwakeWindow() {
    TowerActivityRuleWindow::AwakeWindow();
    txt_Des1->setText(Texts().Get(TextIds::PostcardRuleFirst));
}

} // namespace VantyrGame::Games
