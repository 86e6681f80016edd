#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace VantyrGame {

/// What one month's trophy row shows, apart from any window.
struct TrophyRowLook {
    /// The year, "." and the month without a leading zero: "2026.6".
    std::string time;
    int done = 0;
    int days = 0;
    /// done / days (0 for a month without days).
    float fill = 0.0f;
    /// "done/days".
    std::string count;
    /// The earned trophy: every day of the month done. Otherwise the dimmed one.
    bool full = false;
};

/// The row of (year, mouth) with `done` of its days completed. Pure.
TrophyRowLook TrophyRow(int year, int mouth, int done);

/// One month's row of the awards page: its trophy (earned only when every day is done, else
/// dimmed), "year.month", the done/days bar and text. Children "img_trophy", "txt_Time",
/// "img_Progress" (a fill image), "txt_CountInfo". The page owns the row's node (the template
/// row or a copy of it); main thread only.
class AwardsDailyTrophyItem : public engine::Behaviour {
public:
    AwardsDailyTrophyItem() = default;
    /// A copy binds its own children at its first `Init`, not the original's.
    AwardsDailyTrophyItem(const AwardsDailyTrophyItem& other) : engine::Behaviour(other) {}

    engine::ComponentRef<engine::Image> img_trophy;
    engine::ComponentRef<engine::Text> txt_Time;
    engine::ComponentRef<engine::Image> img_Progress;
    engine::ComponentRef<engine::Text> txt_CountInfo;
    int year = 0;
    int mouth = 0;
    /// What the row shows since the last `Init`.
    TrophyRowLook look;

    /// Shows (year, mouth) from the player's daily progress and the daily time manager's trophy.
    void Init(int year, int mouth);

private:
    void Bind();
};

} // namespace VantyrGame
