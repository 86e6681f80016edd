/*
 * Collects log lines through a log sink into a bounded queue and lists them in an overlay panel.
 * The sink appends under the mutex; drawing first asks for the glyphs of new lines, then works on
 * a filtered copy, so the mutex is not held while widgets are submitted. The mutex guards the
 * queue and the count of received lines; the switches are left to the main thread.
 */
#include "engine/debug/LogConsole.h"

#include "engine/debug/DebugGui.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

LogConsole::LogConsole(std::size_t capacity) : capacity_(capacity) {
    // The oldest lines make room: with a capacity of 3, the fourth line pushes out the first. The
    // mutex is not recursive, so code holding it must not log.
    sinkId_ = log::addSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, std::string(text));
        ++received_;
        while (lines_.size() > capacity_) {
            lines_.pop_front();
        }
    });
}

LogConsole::~LogConsole() {
    log::removeSink(sinkId_);
}

void LogConsole::attach(DebugGui& gui) {
    gui_ = &gui;
    gui.addPanel([this] { return drawPanel(); }, [this] { return shown_; });
}

std::deque<std::pair<LogLevel, std::string>> LogConsole::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// `received_` keeps counting on; `askGlyphs` copes with a queue shorter than the count suggests.
void LogConsole::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::deque<std::pair<LogLevel, std::string>> LogConsole::shownLines() const {
    std::deque<std::pair<LogLevel, std::string>> shown;
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (levelShown_[index(line.first)]) {
            shown.push_back(line);
        }
    }
    return shown;
}

const char* LogConsole::levelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "W";
    case LogLevel::Error:
        return "E";
    case LogLevel::Info:
        break;
    }
    return "I";
}

// New lines sit at the queue's end, but some may already have been dropped or cleared, hence the
// minimum. With 2503 received, 2500 checked and 2000 kept, it looks at indices 1997 to 1999.
// Hidden levels are included, so switching one on finds its glyphs requested.
void LogConsole::askGlyphs() {
    std::lock_guard lock(mutex_);
    const std::size_t fresh = std::min(received_ - glyphChecked_, lines_.size());
    for (std::size_t i = lines_.size() - fresh; i < lines_.size(); ++i) {
        gui_->requireGlyphs(lines_[i].second);
    }
    glyphChecked_ = received_;
}

bool LogConsole::drawPanel() {
    if (!shown_) {
        return false;
    }
    ImGui::SetNextWindowPos(ImVec2(20, 1100), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(1040, 780), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    bool open = true;
    // `Begin` returns false for a collapsed window, yet `End` must be called either way.
    if (ImGui::Begin("Log", &open)) {
        // The overlay's fonts are made for the cheat tools' large labels; the console lists
        // many lines, so it reads them smaller.
        ImGui::SetWindowFontScale(0.75f);
        if (ImGui::Button("Clear")) {
            clear();
        }
        gui_->noteItem("Log/Clear");
        ImGui::SameLine();
        ImGui::Checkbox("Follow", &scrollToEnd_);
        gui_->noteItem("Log/Follow");
        for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
            // Indexed by level, so the order must match the LogLevel values, as in `levelShown_`.
            static constexpr const char* kNames[] = {"Info", "Warning", "Error"};
            ImGui::SameLine();
            ImGui::Checkbox(kNames[index(level)], &levelShown_[index(level)]);
            gui_->noteItem(std::string("Log/") + kNames[index(level)]);
        }
        ImGui::Separator();
        ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
        askGlyphs();
        for (const auto& [level, text] : shownLines()) {
            ImVec4 colour = level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.45f, 1.0f)
                            : level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1.0f)
                                                         : ImVec4(0.9f, 0.9f, 0.9f, 1.0f);
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(levelTag(level));
            ImGui::SameLine();
            ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
            ImGui::PopStyleColor();
        }
        // Scrolls the line just listed to the bottom edge; it must come before `EndChild`, while
        // the child is the current window.
        if (scrollToEnd_) {
            ImGui::SetScrollHereY(1.0f);
        }
        ImGui::EndChild();
    }
    ImGui::End();
    if (!open) {
        shown_ = false;
    }
    return true;
}

} // namespace engine
