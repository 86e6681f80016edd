/*
 * Draws the entries of the cheat window as immediate-mode ImGui widgets inside whatever window is
 * current. Each `Draw` lays its widgets out from the width left in that window, reports them to
 * the overlay through `canvas.gui`, and runs the callback of a pressed button within the same
 * frame. Callbacks thus run between the window's Begin and End. The progress entry also keeps its
 * text and last message from one frame to the next.
 */
#include "game/devtools/CheatEntities.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace VantyrGame::Games::Cheater {

// Tools leaves the switch for the final return, so a value outside the enum also reads "Tools".
const char* WindowTypeName(WindowType type) {
    switch (type) {
    case WindowType::Daily:
        return "Daily";
    case WindowType::Activity:
        return "Activity";
    case WindowType::Normal:
        return "Normal";
    case WindowType::Tools:
        break;
    }
    return "Tools";
}

namespace {

// A full-width button at the fixed height, noted under its title.
bool WideButton(CheatCanvas& canvas, const std::string& title) {
    canvas.gui.requireGlyphs(title);
    const bool pressed = ImGui::Button(title.c_str(), ImVec2(-1.0f, canvas.fixedSieze));
    canvas.gui.noteItem(title);
    return pressed;
}

} // namespace

void CheatTitleEntity::Draw(CheatCanvas& canvas) {
    canvas.gui.requireGlyphs(title_);
    ImGui::TextUnformatted(title_.c_str());
    canvas.gui.noteItem(title_);
}

void CheatToolbarEntity::Draw(CheatCanvas& canvas) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Four buttons share the row with three gaps: 860 available and a spacing of 20 give (860 -
    // 60) / 4 = 200 each. Both constants must follow the number of window types.
    const float width = (ImGui::GetContentRegionAvail().x - spacing * 3.0f) / 4.0f;
    for (WindowType type : kWindowTypes) {
        // Daily starts the row and the others join it, which needs Daily to come first in
        // `kWindowTypes`.
        if (type != WindowType::Daily) {
            ImGui::SameLine();
        }
        const bool chosen = selected_ && selected_() == type;
        if (chosen) {
            ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        }
        const bool pressed = ImGui::Button(WindowTypeName(type), ImVec2(width, 60.0f));
        canvas.gui.noteItem(WindowTypeName(type));
        if (chosen) {
            ImGui::PopStyleColor();
        }
        // Called after the colour is popped, so a change of selection can't unbalance the push and
        // pop.
        if (pressed && choose_) {
            choose_(type);
        }
    }
}

void CheatSpaceEntity::Draw(CheatCanvas&) {
    ImGui::Dummy(ImVec2(1.0f, height_));
}

void CheatButtonEntity::Draw(CheatCanvas& canvas) {
    if (WideButton(canvas, title_) && action_) {
        action_();
    }
}

// Keeps no on/off state: each press just sends true or false. The labels double as ImGui ids, so
// titles must differ within a panel.
void CheatSwitchEntity::Draw(CheatCanvas& canvas) {
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
    const std::string open = "Open" + title_;
    const std::string close = "Close" + title_;
    canvas.gui.requireGlyphs(title_);
    const bool opened = ImGui::Button(open.c_str(), ImVec2(width, canvas.fixedSieze));
    canvas.gui.noteItem(open);
    ImGui::SameLine();
    const bool closed = ImGui::Button(close.c_str(), ImVec2(width, canvas.fixedSieze));
    canvas.gui.noteItem(close);
    if (action_ && opened) {
        action_(true);
    }
    if (action_ && closed) {
        action_(false);
    }
}

// An index out of range or a button without an action leaves the old message standing.
void CheatProgressEntity::Press(std::size_t index) {
    if (index < buttons_.size() && buttons_[index].action) {
        message_ = buttons_[index].action(text_);
    }
}

void CheatProgressEntity::Draw(CheatCanvas& canvas) {
    ImGui::PushID(name_.c_str());
    if (text_) {
        buffer_ = *text_;
    }
    // A text field as high as the buttons: the frame padding makes up the height.
    const float padding = (canvas.fixedSieze - ImGui::GetFontSize()) / 2.0f;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padding));
    ImGui::SetNextItemWidth(-1.0f);
    // `text_` is set by an edit, so an action can tell an untouched field (none) from one that was
    // emptied.
    if (ImGui::InputText("##text", &buffer_)) {
        text_ = buffer_;
    }
    ImGui::PopStyleVar();
    canvas.gui.noteItem(name_ + "/text");
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float count = static_cast<float>(buttons_.size());
    // Two buttons in 860 with a spacing of 20 get 420 each; a single one gets the full 860.
    const float width = (ImGui::GetContentRegionAvail().x - spacing * (count - 1.0f)) / count;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        canvas.gui.requireGlyphs(buttons_[i].title);
        const bool pressed = ImGui::Button(buttons_[i].title.c_str(), ImVec2(width, canvas.fixedSieze));
        canvas.gui.noteItem(buttons_[i].title);
        if (pressed) {
            Press(i);
        }
    }
    canvas.gui.requireGlyphs(message_);
    // The "%s" keeps a percent sign in the message from being read as a format.
    ImGui::TextColored(ImVec4(1.0f, 0.25f, 0.25f, 1.0f), "%s", message_.c_str());
    canvas.gui.noteItem(name_ + "/message");
    ImGui::PopID();
}

} // namespace VantyrGame::Games::Cheater
