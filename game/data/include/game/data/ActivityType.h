#pragma once

namespace VantyrGame {

/// The kind of a timed activity; saved as its integer value.
enum class ActivityType { Card = 0, Tower = 1 };

/// Whether a tower floor awards a postcard piece; saved as its integer value.
enum class TowerItemType { Normal = 0, Clip = 1 };

} // namespace VantyrGame
