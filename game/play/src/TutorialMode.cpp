#include "PlayModes.h"
#include "game/play/GameWindow.h"

namespace VantyrGame::Games {

namespace {

// The tutorial level as the play window alone runs it: its record's target and three lives,
// no clock, no idle finger and no analytics; a wrong tap costs nothing here and a win is only
// counted. The tutorial window brings the rest: loading its own level, the lessons, the lives
// and the win window.
class TutorialMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::NewGuideGame; }
    PlayLimit Limit() const override { return PlayLimit::None; }
    bool ShowsIdleFinger() const override { return false; }

    bool Start(const GameWindowOpening& opening) override {
        window_.nowGameLevel = opening.tutorialLevel;
        window_.targetScore = window_.nowGameLevel ? window_.nowGameLevel->totalScore : 0;
        window_.SetLives(GameWindow::kStartLives);
        return true;
    }

    bool ShowLevelInfo() override { return false; }
    void OnWrongTap() override {}
    void OnCompleted() override {}
};

} // namespace

std::unique_ptr<PlayMode> MakeTutorialMode(GameWindow& window) {
    return std::make_unique<TutorialMode>(window);
}

} // namespace VantyrGame::Games
