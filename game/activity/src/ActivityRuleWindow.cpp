/*
 * Turns the tower's rule window into the postcard one by replacing its first rule text.
 */
#include "game/activity/ActivityRuleWindow.h"

#include "ActivityIds.h"
#include "game/ui/GameServices.h"
#include "game/ui/Path.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame::Games {

ActivityRuleWindow* ActivityRuleWindow::Get() {
    static engine::ComponentRef<ActivityRuleWindow> cached;
    return FindOrCreateWindow(cached, Path::activityRuleWindow);
}

void ActivityRuleWindow::AwakeWindow() {
    // Runs first, so that the postcard text below is the last one written to txt_Des1.
    TowerActivityRuleWindow::AwakeWindow();
    txt_Des1->setText(Services().Text(TextIds::PostcardRuleFirst));
}

} // namespace VantyrGame::Games
