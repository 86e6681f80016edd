#pragma once

#include "engine/platform/Log.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

class DebugGui;

/// The in-game log console: keeps the latest log lines from the moment it is made and,
/// while the game shows it, lists them with their levels in a scrolling DebugGui panel
/// whose level switches hide the lines of a level. Lines may arrive from any thread;
/// showing, filtering and drawing happen on the main thread.
class LogConsole {
public:
    explicit LogConsole(std::size_t capacity = 2000);
    ~LogConsole();
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    /// The game's switch; hidden by default.
    void setShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

    /// Registers the console panel on `gui`, which must outlive this console.
    void attach(DebugGui& gui);

    /// A copy of the kept lines, oldest first.
    std::deque<std::pair<LogLevel, std::string>> lines() const;
    void clear();

    /// The level filter: lines of a hidden level stay kept but are not listed. All shown
    /// by default; the panel's level switches set it too.
    void setLevelShown(LogLevel level, bool shown) { levelShown_[index(level)] = shown; }
    bool levelShown(LogLevel level) const { return levelShown_[index(level)]; }
    /// The kept lines the filter lets through, oldest first: what the panel lists.
    std::deque<std::pair<LogLevel, std::string>> shownLines() const;

    /// The tag a line's level is listed with ("I", "W", "E").
    static const char* levelTag(LogLevel level);

private:
    static std::size_t index(LogLevel level) { return static_cast<std::size_t>(level); }
    bool drawPanel();
    /// Asks the overlay for the glyphs of the lines that came since the last call.
    void askGlyphs();

    mutable std::mutex mutex_;
    std::deque<std::pair<LogLevel, std::string>> lines_;
    std::size_t capacity_;
    DebugGui* gui_ = nullptr;
    int sinkId_ = 0;
    bool shown_ = false;
    std::size_t received_ = 0;     ///< lines received so far (under the mutex)
    std::size_t glyphChecked_ = 0; ///< lines whose glyphs were asked for
    bool scrollToEnd_ = true;
    bool levelShown_[3] = {true, true, true};
};

} // namespace engine
