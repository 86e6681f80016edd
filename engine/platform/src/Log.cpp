/*
 * Sends log lines to stderr and to registered sinks, with one mutex guarding the sink table and
 * keeping lines whole. LogCapture is built on this: it registers a sink that stores lines until
 * the capture is destroyed.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, log::Sink> sinks;
    int nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::atomic<bool> g_enabled{true};
std::atomic<bool> g_stderrMuted{false};

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

namespace log {

// Errors pass even when logging is disabled. Muting affects stderr alone, so sinks still receive
// the line.
void write(LogLevel level, std::string_view text) {
    if (level != LogLevel::Error && !g_enabled.load()) {
        return;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!g_stderrMuted.load()) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
    // Sinks run with the registry lock held, so a sink must not log, add or remove sinks, or it
    // would deadlock.
    for (auto& [id, sink] : r.sinks) {
        sink(level, text);
    }
}

void setEnabled(bool on) {
    g_enabled = on;
}
bool enabled() {
    return g_enabled.load();
}

int addSink(Sink sink) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.nextId++;
    r.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.erase(id);
}

void setStderrMuted(bool muted) {
    g_stderrMuted = muted;
}

} // namespace log

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// The sink holds its own reference to the state, so the lines live as long as either side needs
// them.
LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    sinkId_ = log::addSink([s = state_](LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.emplace_back(level, std::string(text));
    });
}

LogCapture::~LogCapture() {
    // Removal takes the lock that write() holds while calling sinks, so no call into this sink is
    // running once it returns.
    log::removeSink(sinkId_);
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& [l, line] : state_->lines) {
        if (l == level && line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& entry : state_->lines) {
        if (entry.second.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<std::pair<LogLevel, std::string>> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

} // namespace engine
