/*
 * Shows one month's progress in the trophy list: its name, a bar, a count and the trophy picture.
 * `Init` reads the finished days from the saved levels, and `TrophyRow` turns them into a look
 * without touching any node.
 */
#include "game/daily/AwardsDailyTrophyItem.h"

#include "engine/scene/Bind.h"
#include "game/core/TimeHelper.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/TimeTexts.h"

namespace VantyrGame {

// June with 15 finished days gives a fill of 0.5, the count "15/30" and `full` false; `full` needs
// all 30. A month length of 0 gives an empty bar instead of a division by zero.
TrophyRowLook TrophyRow(int year, int mouth, int done) {
    TrophyRowLook look;
    look.time = MonthOfYearText(year, mouth);
    look.done = done;
    look.days = TimeHelper::GetDaysInMonth(year, mouth);
    look.fill = look.days > 0 ? static_cast<float>(done) / static_cast<float>(look.days) : 0.0f;
    look.count = std::to_string(done) + "/" + std::to_string(look.days);
    look.full = look.days > 0 && done == look.days;
    return look;
}

void AwardsDailyTrophyItem::Bind() {
    // `img_trophy` stands for all four parts, so a repeated `Init` does not look the children up
    // again.
    if (img_trophy) {
        return;
    }
    engine::Node& root = node();
    img_trophy.reset(&engine::bindChild<engine::Image>(root, "img_trophy"));
    txt_Time.reset(&engine::bindChild<engine::Text>(root, "txt_Time"));
    img_Progress.reset(&engine::bindChild<engine::Image>(root, "img_Progress"));
    txt_CountInfo.reset(&engine::bindChild<engine::Text>(root, "txt_CountInfo"));
}

void AwardsDailyTrophyItem::Init(int setYear, int setMouth) {
    Bind();
    year = setYear;
    mouth = setMouth;
    // Without saved levels the month is shown as having no finished day.
    int done = 0;
    if (auto levels = SavedRecord<GameDataAsset>()) {
        done = levels->GetMouthDailyFinishCount(year, mouth);
    }
    look = TrophyRow(year, mouth, done);
    txt_Time->setText(look.time);
    img_Progress->setFillAmount(look.fill);
    txt_CountInfo->setText(look.count);
    if (GameTimeAndSourceManager* trophies = GameTimeAndSourceManager::Get()) {
        // The same look as the calendar gives the month: in full colour once earned, outlined and
        // pale until then.
        img_trophy->setSpriteKey(trophies->BaseYearMouthGetTrophy(year, mouth, look.full, false));
    }
}

} // namespace VantyrGame
