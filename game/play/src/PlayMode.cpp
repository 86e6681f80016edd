/*
 * Picks the rules a play window runs under and holds the defaults the modes share. KindOf turns an
 * opening into a kind, and MakePlayMode asks the factory registered for that kind before falling
 * back to this folder's own mode. The time-up hand-over is registered in the same way, with
 * closing the window as its fallback. Both registrations are shared by all windows.
 */
#include "game/play/PlayMode.h"

#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "game/play/GameWindow.h"
#include "game/ui/SoundService.h"

#include <array>
#include <cstddef>

namespace VantyrGame::Games {

namespace {
// Indexed by the kind's numeric value, which must stay below 5; a further kind needs a larger
// array. Slots start out empty.
std::array<PlayModeFactory, 5>& Factories() {
    static std::array<PlayModeFactory, 5> factories;
    return factories;
}

TimeUpHandOver& TimeUp() {
    static TimeUpHandOver handOver;
    return handOver;
}
} // namespace

// The default way out; PostcardMode replaces it to hand over to its result window instead.
void PlayMode::OnLeave() {
    window_.CloseWindow();
    Sounds().PlayBGM(SoundIds::HomeMusic);
}

std::string PlayMode::WrongTapLevel() const {
    return window_.nowGameLevel ? window_.nowGameLevel->levelID : std::string();
}

PlayModeKind KindOf(const GameWindowOpening& opening) {
    switch (opening.gameType) {
    case GameType::NormalGame:
        break;
    case GameType::DailyGame:
        return PlayModeKind::Daily;
    case GameType::Activity:
        // The activity type counts only for an activity opening, and there whatever is not a tower
        // becomes a postcard.
        return opening.activityType == ActivityType::Tower ? PlayModeKind::Tower : PlayModeKind::Postcard;
    case GameType::NewGuideGame:
        return PlayModeKind::Tutorial;
    }
    return PlayModeKind::Normal;
}

// Replaces the kind's earlier factory; an empty one brings the folder's own mode back.
void SetPlayModeFactory(PlayModeKind kind, PlayModeFactory factory) {
    Factories()[static_cast<std::size_t>(kind)] = std::move(factory);
}

std::unique_ptr<PlayMode> MakePlayMode(PlayModeKind kind, GameWindow& window) {
    if (const PlayModeFactory& factory = Factories()[static_cast<std::size_t>(kind)]) {
        // A factory may decline by returning null, which leads to the same fallback as having
        // none.
        if (auto mode = factory(window)) {
            return mode;
        }
    }
    return MakeOwnPlayMode(kind, window);
}

std::unique_ptr<PlayMode> MakeOwnPlayMode(PlayModeKind kind, GameWindow& window) {
    switch (kind) {
    case PlayModeKind::Normal:
        break;
    case PlayModeKind::Daily:
        return MakeDailyMode(window);
    case PlayModeKind::Postcard:
        return MakePostcardMode(window);
    case PlayModeKind::Tower:
        return MakeTowerMode(window);
    case PlayModeKind::Tutorial:
        return MakeTutorialMode(window);
    }
    return MakeNormalMode(window);
}

void SetTimeUpHandOver(TimeUpHandOver handOver) {
    TimeUp() = std::move(handOver);
}

// A registered hand-over takes on the whole ending, closing included, as this function then
// returns at once.
void HandOverTimeUp(GameWindow& window) {
    if (const TimeUpHandOver& handOver = TimeUp()) {
        handOver(window);
        return;
    }
    engine::log::warning("GameWindow: out of time, and no time-up window to follow: the level ends");
    window.CloseNextFrame();
}

} // namespace VantyrGame::Games
