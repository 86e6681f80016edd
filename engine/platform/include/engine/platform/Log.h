#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Process-wide log. Safe to call from any thread; sinks run on the calling thread.
namespace log {

/// Writes one line at the given level, unless logging is switched off (errors are always written).
void write(LogLevel level, std::string_view text);
inline void info(std::string_view text) {
    write(LogLevel::Info, text);
}
inline void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
inline void error(std::string_view text) {
    write(LogLevel::Error, text);
}

/// Turns info and warning lines on or off (the remote configuration's log switch); on by default.
void setEnabled(bool enabled);
bool enabled();

/// Receives every written line; the sink must not call back into the log.
using Sink = std::function<void(LogLevel, std::string_view)>;

/// Adds a sink and returns its id; the default stderr sink is always present unless muted.
int addSink(Sink sink);
void removeSink(int id);

/// Silences the stderr sink (tests use a capturing sink instead).
void setStderrMuted(bool muted);

} // namespace log

/// Captures log lines for the life of the object; for tests and the in-game console.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when some captured line at the level contains the text.
    bool contains(std::string_view text, LogLevel level) const;
    /// True when some captured line at any level contains the text.
    bool contains(std::string_view text) const;
    /// All captured lines, one per entry, oldest first.
    std::vector<std::pair<LogLevel, std::string>> lines() const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int sinkId_;
};

} // namespace engine
