#pragma once

namespace VantyrGame {

/// Makes the daily result window what follows a won daily turn: the play window's daily rules
/// stay, and after the win sequence and the "DailyCompleted" interstitial the result window
/// opens with the day and the seconds spent, and the play window closes. Call once at
/// start-up; main thread.
void InstallDailyHandOver();

} // namespace VantyrGame
