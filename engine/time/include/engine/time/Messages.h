#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The message mechanism by which native code calls a named method, with one string,
/// on a named scene object. Sending is allowed from any thread; delivery always happens
/// on the main thread, between frames, when the frame loop drains engine::MainThreadQueue.
namespace engine::messages {

using Handler = std::function<void(const std::string& argument)>;

/// Keeps one method of one named object reachable for as long as it lives; the object
/// that owns the binding (a component on the named node) must outlive it. Main thread only.
class Binding {
public:
    Binding() = default;
    Binding(std::string objectName, std::string method, Handler handler);
    ~Binding();
    Binding(Binding&& other) noexcept;
    Binding& operator=(Binding&& other) noexcept;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    bool bound() const { return id_ != 0; }

private:
    void release();
    unsigned long id_ = 0;
};

/// Queues the call; at delivery the method of the object is looked up and called, or a
/// warning names the object or method that was not found. Thread-safe.
void send(std::string objectName, std::string method, std::string argument);

/// Delivers at once on the calling (main) thread, without queueing; false when nothing
/// receives it.
bool deliver(std::string_view objectName, std::string_view method, const std::string& argument);

} // namespace engine::messages
