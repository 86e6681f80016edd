#pragma once

#include "engine/debug/DebugGui.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VantyrGame::Games::Cheater {

/// The panels of the cheat window, in tool-bar order.
enum class WindowType { Daily = 0, Activity = 1, Normal = 2, Tools = 3 };
inline constexpr WindowType kWindowTypes[] = {WindowType::Daily, WindowType::Activity, WindowType::Normal,
                                              WindowType::Tools};
/// The tool-bar name of a panel ("Daily", ...).
const char* WindowTypeName(WindowType type);

/// What an entry draws with: the overlay (to note its items for scripts) and the fixed
/// height of labels, buttons and text fields. Borrowed for one draw.
struct CheatCanvas {
    engine::DebugGui& gui;
    float fixedSieze;
};

/// One line of the cheat window; draws itself with ImGui inside the window's scrolled box.
/// Owned by the window; main thread.
class CheatEntity {
public:
    virtual ~CheatEntity() = default;
    virtual void Draw(CheatCanvas& canvas) = 0;
};

/// A title line.
class CheatTitleEntity : public CheatEntity {
public:
    explicit CheatTitleEntity(std::string title) : title_(std::move(title)) {}
    void Draw(CheatCanvas& canvas) override;

private:
    std::string title_;
};

/// The panel tool bar: one button per panel; choosing one calls `choose` with it.
class CheatToolbarEntity : public CheatEntity {
public:
    CheatToolbarEntity(std::function<WindowType()> selected, std::function<void(WindowType)> choose)
        : selected_(std::move(selected)), choose_(std::move(choose)) {}
    void Draw(CheatCanvas& canvas) override;

private:
    std::function<WindowType()> selected_;
    std::function<void(WindowType)> choose_;
};

/// A vertical space of `height` px.
class CheatSpaceEntity : public CheatEntity {
public:
    explicit CheatSpaceEntity(float height) : height_(height) {}
    void Draw(CheatCanvas& canvas) override;

private:
    float height_;
};

/// A button with a title and an action.
class CheatButtonEntity : public CheatEntity {
public:
    CheatButtonEntity(std::string title, std::function<void()> action)
        : title_(std::move(title)), action_(std::move(action)) {}
    void Draw(CheatCanvas& canvas) override;

private:
    std::string title_;
    std::function<void()> action_;
};

/// A switch: the buttons "Open<title>" and "Close<title>", calling the action with true or false.
class CheatSwitchEntity : public CheatEntity {
public:
    CheatSwitchEntity(std::string title, std::function<void(bool)> action)
        : title_(std::move(title)), action_(std::move(action)) {}
    void Draw(CheatCanvas& canvas) override;

private:
    std::string title_;
    std::function<void(bool)> action_;
};

/// A progress entry: a text field, a row of buttons that act on its text, and a red message
/// line below them. The field's text is none until it is first edited; it is noted as
/// "<name>/text" for scripts.
class CheatProgressEntity : public CheatEntity {
public:
    /// A button's action: gives the message for the field's text.
    using Action = std::function<std::string(const std::optional<std::string>& text)>;
    struct Button {
        std::string title;
        Action action;
    };

    CheatProgressEntity(std::string name, std::vector<Button> buttons)
        : name_(std::move(name)), buttons_(std::move(buttons)) {}
    void Draw(CheatCanvas& canvas) override;

    /// What a press of button `index` does: runs its action on the text and keeps its message.
    void Press(std::size_t index);
    /// Sets the field's text as an edit would.
    void SetText(std::string text) { text_ = std::move(text); }
    const std::optional<std::string>& Text() const { return text_; }
    const std::string& Message() const { return message_; }

private:
    std::string name_;
    std::vector<Button> buttons_;
    std::optional<std::string> text_;
    std::string buffer_;
    std::string message_;
};

} // namespace VantyrGame::Games::Cheater
