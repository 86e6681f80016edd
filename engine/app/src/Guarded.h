#pragma once

#include "engine/platform/Log.h"

#include <exception>
#include <string>

namespace engine::app_detail {

/// Runs one phase of the frame; an exception that escaped every finer guard is logged with
/// the phase's name and the frame goes on. Main thread.
template <class F> void guarded(const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::error(std::string("exception in ") + phase + ": " + e.what());
    } catch (...) {
        log::error(std::string("unknown exception in ") + phase);
    }
}

} // namespace engine::app_detail
