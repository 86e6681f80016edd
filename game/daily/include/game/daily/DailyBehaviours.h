#pragma once

namespace VantyrGame {

/// Registers the daily calendar's and daily windows' behaviours for templates. Call once at
/// start-up, before a template naming them is instantiated; main thread.
void RegisterDailyBehaviours();

} // namespace VantyrGame
