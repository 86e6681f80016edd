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
/// while the game shows it, lists them in a DebugGui panel. Lines may arrive from any
/// thread; showing and drawing happen on the main thread.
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

private:
    bool drawPanel();

    mutable std::mutex mutex_;
    std::deque<std::pair<LogLevel, std::string>> lines_;
    std::size_t capacity_;
    int sinkId_ = 0;
    bool shown_ = false;
    bool scrollToEnd_ = true;
};

} // namespace engine
