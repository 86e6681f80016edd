#pragma once

#include "game/config/GameEnums.h"

#include <functional>
#include <memory>
#include <string>

namespace VantyrGame::Games {

class GameWindow;
struct GameWindowOpening;

/// What runs out in a mode: nothing, the lives (a wrong tap costs one) or the clock (it runs
/// while the level plays; a wrong tap costs 30 s). The play window shows the row that goes with it.
enum class PlayLimit { None, Lives, Clock };

/// The rules of one mode of the play window: how a level starts, what a find and a wrong tap do,
/// what runs out, and what follows a win or a loss. The play window keeps what every mode
/// shares (score, found-counter row, hints, the idle finger, the clock and hearts themselves,
/// the win animation) and calls its mode at these points. One object per opening, owned by the
/// window and never outliving it; a callback a mode hands to a later step must hold the window
/// by `engine::ComponentRef`, not the mode, because the next opening replaces the mode. Main thread.
class PlayMode {
public:
    explicit PlayMode(GameWindow& window) : window_(window) {}
    virtual ~PlayMode() = default;
    PlayMode(const PlayMode&) = delete;
    PlayMode& operator=(const PlayMode&) = delete;

    /// The mode of the window's opening.
    virtual GameType Type() const = 0;
    /// What runs out in this mode.
    virtual PlayLimit Limit() const = 0;
    /// Start: takes the level the opening names, sets the target and the lives or the clock, and
    /// starts loading the level. False (logged) when the opening names nothing to play; the
    /// window then closes.
    virtual bool Start(const GameWindowOpening& opening) = 0;
    /// Writes the level name (and progress) texts; false when the mode leaves the found-counter
    /// row alone.
    virtual bool ShowLevelInfo() = 0;
    /// A wrong tap while the level is shown: the penalty.
    virtual void OnWrongTap() = 0;
    /// The clock reached 0 (clock modes only; the level has stopped): the hand-over to what
    /// follows.
    virtual void OnOutOfTime() {}
    /// The lives reached 0 (lives modes only): the hand-over to what follows.
    virtual void OnOutOfLives() {}
    /// The player confirmed leaving the level: the window closes and the home music plays
    /// again, unless the mode hands over to a window of its own.
    virtual void OnLeave();
    /// Every difference found and the win counted on the player: the mode's records, then the
    /// win sequence and the hand-over to the result.
    virtual void OnCompleted() = 0;
    /// After the win's log line: what the mode prepares under its result window.
    virtual void AfterCompletion() {}
    /// Whether the idle hint finger may show.
    virtual bool ShowsIdleFinger() const { return true; }
    /// The analytics page of the level's events (opened, finds, wrong taps, hint, settings and
    /// back buttons); empty for a mode that sends none of them.
    virtual std::string AnalyticsPage() const { return {}; }
    /// The level value of the wrong-tap event.
    virtual std::string WrongTapLevel() const;

protected:
    GameWindow& window_;
};

/// The five modes of a play-window opening.
enum class PlayModeKind { Normal, Daily, Postcard, Tower, Tutorial };

/// The kind of mode `opening` runs in.
PlayModeKind KindOf(const GameWindowOpening& opening);

/// Makes the rules of one kind of mode for a window.
using PlayModeFactory = std::function<std::unique_ptr<PlayMode>(GameWindow&)>;

/// Replaces the rules of `kind`, for a layer above this one that brings the mode's own result
/// windows; an empty factory goes back to this folder's rules. Call at start-up, before the
/// mode's next opening; main thread.
void SetPlayModeFactory(PlayModeKind kind, PlayModeFactory factory);

/// The rules of `kind` for `window`: the factory set for it, else this folder's. Main thread.
std::unique_ptr<PlayMode> MakePlayMode(PlayModeKind kind, GameWindow& window);

/// This folder's rules of `kind`, whatever factory is set: for a factory that keeps them and
/// changes only what follows a win. Main thread.
std::unique_ptr<PlayMode> MakeOwnPlayMode(PlayModeKind kind, GameWindow& window);

/// What follows a clock that ran out in any clock mode (the time-up window of a layer above
/// this one); it gets the window, whose level has stopped. Main thread.
using TimeUpHandOver = std::function<void(GameWindow&)>;

/// Installs the time-up hand-over of every clock mode; an empty one goes back to ending the
/// level (the window closes on the next frame). Call at start-up; main thread.
void SetTimeUpHandOver(TimeUpHandOver handOver);

/// The clock of `window`'s level ran out: the installed hand-over, else the window closes on
/// the next frame. Main thread.
void HandOverTimeUp(GameWindow& window);

} // namespace VantyrGame::Games
