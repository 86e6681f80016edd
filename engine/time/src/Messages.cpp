/*
 * Routes a string to a handler chosen by object and method name. Each Binding holds the id of its
 * entry in one shared table and erases it on release. Since send only posts a job that calls
 * deliver, the lookup happens at the drain: a binding made after the send can still receive the
 * message, and one released before then does not.
 */
#include "engine/time/Messages.h"

#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"

#include <map>
#include <tuple>
#include <utility>

namespace engine::messages {
namespace {

struct Receiver {
    std::string objectName;
    std::string method;
    Handler handler;
};

// Bindings are created and released on the main thread only, and delivery runs there
// too, so the table needs no lock.
struct Table {
    std::map<unsigned long, Receiver> receivers;
    // Starts at 1 because id 0 marks a Binding that holds nothing.
    unsigned long nextId = 1;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Binding::Binding(std::string objectName, std::string method, Handler handler) {
    auto& t = table();
    id_ = t.nextId++;
    t.receivers.emplace(id_, Receiver{std::move(objectName), std::move(method), std::move(handler)});
}

Binding::~Binding() {
    release();
}

// Zeroing the source leaves one owner of the id, so the moved-from destructor erases nothing.
Binding::Binding(Binding&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Binding& Binding::operator=(Binding&& other) noexcept {
    if (this != &other) {
        release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Binding::release() {
    if (id_ != 0) {
        table().receivers.erase(id_);
        id_ = 0;
    }
}

// Scans in id order, so among bindings with equal names the oldest alone receives the message.
bool deliver(std::string_view objectName, std::string_view method, const std::string& argument) {
    bool objectFound = false;
    for (const auto& [id, receiver] : table().receivers) {
        if (receiver.objectName != objectName) {
            continue;
        }
        objectFound = true;
        if (receiver.method == method) {
            // Copied so that a handler which releases its own binding stays callable.
            Handler handler = receiver.handler;
            handler(argument);
            // Leaving at once matters: the handler may have erased this entry, and the loop could
            // not step on from it.
            return true;
        }
    }
    if (!objectFound) {
        log::warning("SendMessage: object " + std::string(objectName) + " not found");
    } else {
        log::warning("SendMessage: " + std::string(objectName) + " has no receiver " + std::string(method));
    }
    return false;
}

void send(std::string objectName, std::string method, std::string argument) {
    MainThreadQueue::instance().post(
        [objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
            deliver(objectName, method, argument);
        });
}

} // namespace engine::messages
