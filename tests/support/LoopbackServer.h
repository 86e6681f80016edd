#pragma once
// The loopback HTTP server the network tests serve their answers from.

#include "HeldAnswer.h"

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

/// An httplib server on 127.0.0.1 at a free port, listening on its own thread from `start` to
/// `stop` (or destruction). Routes go on `routes()` before `start`; a route that must answer
/// after any client time-out holds on `held()`, which `stop` releases before the server stops.
/// Owners whose routes use their own members call `stop` first in their destructor. Routes run
/// on the server's threads; the rest is for the test's thread. Neither copied nor moved.
class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() { stop(); }

    httplib::Server& routes() { return server_; }
    HeldAnswer& held() { return held_; }

    /// Binds a free port and returns once the server takes requests.
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Lets held answers go, stops and joins; a second call does nothing.
    void stop() {
        if (thread_.joinable()) {
            held_.release();
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    HeldAnswer held_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace testsupport
