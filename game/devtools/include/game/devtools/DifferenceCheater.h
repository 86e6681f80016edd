#pragma once

#include "engine/debug/DebugGui.h"
#include "engine/scene/Math.h"
#include "game/devtools/CheatEntities.h"
#include "game/devtools/DeveloperHooks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VantyrGame::Games::Cheater {

/// The developer cheat window, drawn with the debug overlay over everything: a collapsed
/// "Cheat" button, or the open "Cheat Window" with the header and the chosen panel's entries
/// (Daily, Activity, Normal, Tools) that edit progress, start levels and switch logging and
/// ads, through the running game's records and navigation services and the developer `hooks`.
/// Made only when the remote switch asks for it. Borrows the overlay and the hooks, which must
/// outlive it; its overlay panel goes with it. Main thread only.
class DifferenceCheater {
public:
    DifferenceCheater(engine::DebugGui& gui, DeveloperHooks& hooks);
    ~DifferenceCheater();
    DifferenceCheater(const DifferenceCheater&) = delete;
    DifferenceCheater& operator=(const DifferenceCheater&) = delete;

    /// Builds the header and the panels' entries and starts drawing; once.
    void Register();

    /// One pass of drawing (the overlay calls it every frame once registered).
    void OnGUI();

    /// The open window (true) or the collapsed button (false).
    bool isOpen = false;
    /// Where the collapsed window sits and its least size; follows its drags.
    engine::Rect minBound{5, 200, 60, 30};
    /// Where the open window sits and its size; follows its drags.
    engine::Rect windowBound{150, 150, 900, 1500};
    /// The drag bar, in window coordinates: the canvas width, 40 high.
    engine::Rect titleRect{0, 0, 1080, 40};
    /// The font size of the labels; the open window's title is 1.5 x that.
    float fontSize = 40;
    /// The height of labels, buttons and text fields.
    float fixedSieze = 80;
    /// The panel shown under the header.
    WindowType selcetPanel = WindowType::Tools;
    /// Each panel's entries in drawing order; owned here.
    std::map<WindowType, std::vector<std::unique_ptr<CheatEntity>>> entityDic;
    /// The header entries, drawn above every panel; owned here.
    std::vector<std::unique_ptr<CheatEntity>> drawEntinity;
    /// The in-level cheat button switch (the game manager's IsShowCheat).
    bool isShowCheatObj = false;

    /// The first entry of that kind in a panel; none when there is none (for tests).
    template <class T> T* Find(WindowType panel) const;

private:
    void DrawCollapsed();
    void DrawOpen();
    void DrawEntries();
    void FollowDrag(engine::Rect& bound);
    void AddTools();

    engine::DebugGui& gui_;
    DeveloperHooks& hooks_;
    int panelId_ = 0;
    bool dragging_ = false;
};

template <class T> T* DifferenceCheater::Find(WindowType panel) const {
    auto it = entityDic.find(panel);
    if (it == entityDic.end()) {
        return nullptr;
    }
    for (const auto& entity : it->second) {
        if (auto* found = dynamic_cast<T*>(entity.get())) {
            return found;
        }
    }
    return nullptr;
}

} // namespace VantyrGame::Games::Cheater
